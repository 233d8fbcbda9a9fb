// Windows-1250 <-> UTF-16 through the system's code page tables.
#include "platform/TextCodec.h"

#include <windows.h>

// Both conversions here call the system twice: the first call has no buffer and only returns the
// size needed, the second fills a string of exactly that size. A text that cannot be measured
// gives an empty string, just as a null one does.
std::wstring AfxWideFrom1250(const char* text, int length)
{
    if (text == nullptr || length == 0)
        return std::wstring();
    // With -1 the count includes the terminating zero, which the string must not keep.
    int count = ::MultiByteToWideChar(kAfxTextCodePage, 0, text, length, nullptr, 0);
    if (count <= 0)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(count), L'\0');
    ::MultiByteToWideChar(kAfxTextCodePage, 0, text, length, &wide[0], count);
    if (length < 0)
        wide.resize(wide.size() - 1);
    return wide;
}

std::string Afx1250FromWide(const wchar_t* text, int length)
{
    if (text == nullptr || length == 0)
        return std::string();
    // For L"ab" and length -1 the count is 3, zero included, and the last unit is cut off below;
    // with length 2 it is 2 and nothing is cut.
    int count = ::WideCharToMultiByte(kAfxTextCodePage, 0, text, length, nullptr, 0, "?", nullptr);
    if (count <= 0)
        return std::string();
    std::string narrow(static_cast<size_t>(count), '\0');
    ::WideCharToMultiByte(kAfxTextCodePage, 0, text, length, &narrow[0], count, "?", nullptr);
    if (length < 0)
        narrow.resize(narrow.size() - 1);
    return narrow;
}
