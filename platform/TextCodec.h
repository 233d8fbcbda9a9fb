// Conversion between the program's 8-bit Windows-1250 texts and the UTF-16 of the windows.
#pragma once

#include <string>

// The code page of every narrow text in the program, whatever the system's ANSI code page is.
constexpr unsigned kAfxTextCodePage = 1250;

// Windows-1250 to UTF-16. 'length' counts bytes; -1 means up to the terminating zero.
// A null text gives an empty result.
std::wstring AfxWideFrom1250(const char* text, int length = -1);

// UTF-16 to Windows-1250. 'length' counts UTF-16 units; -1 means up to the terminating zero.
// Characters that 1250 cannot hold become '?'. A null text gives an empty result.
std::string Afx1250FromWide(const wchar_t* text, int length = -1);
