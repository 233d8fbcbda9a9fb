// Strings from the module's string table, as UTF-16 or as Windows-1250 text.
#pragma once

#include <windows.h>

#include <string>

// Loads string nID of the program's module; false if it does not exist (or is empty).
bool AfxLoadString(UINT nID, std::wstring& text);

// The same, empty when the string does not exist.
std::wstring AfxLoadStringW(UINT nID);

// The part of a string-table entry before its first "\n": a command's prompt, a frame's title.
std::wstring AfxFirstSubstring(const std::wstring& text);
