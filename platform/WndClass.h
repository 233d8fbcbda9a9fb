// Window classes registered by the layer, one per set of class values.
#pragma once

#include <windows.h>

// The name of a class of this program with these values and the layer's window procedure,
// registered at the first request. The same values give the same name; a name stays valid
// until the program ends. Null if the class cannot be registered.
LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                            HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);

// The class of windows created without one: CS_DBLCLKS, the arrow cursor, the system window
// colour as background, no icon.
LPCWSTR AfxDefaultWndClass();
