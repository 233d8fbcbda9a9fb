// Where CClientDC and CPaintDC get their device contexts from: Windows' GetDC and BeginPaint.
#pragma once

#include <windows.h>

// The two stand alone in their source file, so that a test program can link definitions of
// its own in their place and have Windows refuse a context when it chooses; the program
// links these.

// GetDC: the client area of hWnd (the screen for null); null when Windows gives none.
HDC AfxGetClientContext(HWND hWnd);

// BeginPaint on hWnd; null when Windows gives no context.
HDC AfxBeginPaintContext(HWND hWnd, PAINTSTRUCT* pPaint);
