// Glyph check and font replacement for dialogs.
#include "platform/DialogFont.h"

#include <string>
#include <vector>

namespace
{
const wchar_t kCentralEuropeanLetters[] = L"\x0151\x0171\x0150\x0170";   // ő ű Ő Ű
const int kLetterCount = 4;

BOOL CALLBACK SetControlFont(HWND hControl, LPARAM lParam)
{
    ::SendMessageW(hControl, WM_SETFONT, static_cast<WPARAM>(lParam), TRUE);
    return TRUE;
}
}

void AfxLoadCentralEuropeanBitmapFonts()
{
    // Windows installs these with every code page; Wine under a Western code page has the
    // files but does not offer their faces, and then draws ő and ű as õ and û.
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    wchar_t folder[MAX_PATH] = {};
    const UINT length = ::GetWindowsDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    for (const wchar_t* file : {L"\\Fonts\\vgasyse.fon", L"\\Fonts\\sserifee.fon"})
    {
        std::wstring path = std::wstring(folder) + file;
        if (::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
            ::AddFontResourceExW(path.c_str(), FR_PRIVATE, nullptr);
    }
}

bool AfxFontLacksCentralEuropeanLetters(HFONT hFont)
{
    HDC hdc = ::GetDC(nullptr);
    if (hdc == nullptr)
        return false;
    HGDIOBJ hOldFont = ::SelectObject(hdc, hFont);
    WORD glyphs[kLetterCount] = {};
    DWORD converted = ::GetGlyphIndicesW(hdc, kCentralEuropeanLetters, kLetterCount, glyphs,
                                         GGI_MARK_NONEXISTING_GLYPHS);
    bool lacks = false;
    if (converted == GDI_ERROR)
    {
        // No glyph table to ask: judge by the character set the font was realised with.
        lacks = ::GetTextCharset(hdc) != EASTEUROPE_CHARSET;
    }
    else
    {
        for (WORD glyph : glyphs)
            lacks = lacks || glyph == 0xFFFF;
    }
    ::SelectObject(hdc, hOldFont);
    ::ReleaseDC(nullptr, hdc);
    return lacks;
}

namespace
{
// The character drawn black on white into a small bitmap, as its pixels.
std::vector<DWORD> DrawnPixels(HDC hdc, void* pBits, HFONT hFont, wchar_t character)
{
    const int size = 48;
    HGDIOBJ hPrevious = ::SelectObject(hdc, hFont);
    const RECT all = {0, 0, size, size};
    ::FillRect(hdc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::TextOutW(hdc, 2, 2, &character, 1);
    ::GdiFlush();
    ::SelectObject(hdc, hPrevious);
    const DWORD* bits = static_cast<const DWORD*>(pBits);
    return std::vector<DWORD>(bits, bits + size * size);
}
}

bool AfxFontDrawsCentralEuropeanLetters(HFONT hFont)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 48;
    info.bmiHeader.biHeight = -48;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HBITMAP hBitmap = ::CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    // The same description with the Western character set: a face that lacks the letters
    // draws there the õ and û that stand at their byte values.
    LOGFONTW western = {};
    HFONT hWestern = nullptr;
    if (::GetObjectW(hFont, sizeof western, &western) != 0)
    {
        western.lfCharSet = ANSI_CHARSET;
        hWestern = ::CreateFontIndirectW(&western);
    }
    bool draws = false;
    if (hdc && hBitmap && pBits && hWestern)
    {
        HGDIOBJ hPreviousBitmap = ::SelectObject(hdc, hBitmap);
        const std::vector<DWORD> oDoubleAcute = DrawnPixels(hdc, pBits, hFont, L'\x0151');
        const std::vector<DWORD> uDoubleAcute = DrawnPixels(hdc, pBits, hFont, L'\x0171');
        draws = oDoubleAcute != DrawnPixels(hdc, pBits, hFont, L'\x00F5')
             && oDoubleAcute != DrawnPixels(hdc, pBits, hWestern, L'\x00F5')
             && uDoubleAcute != DrawnPixels(hdc, pBits, hFont, L'\x00FB')
             && uDoubleAcute != DrawnPixels(hdc, pBits, hWestern, L'\x00FB');
        ::SelectObject(hdc, hPreviousBitmap);
    }
    if (hWestern)
        ::DeleteObject(hWestern);
    if (hBitmap)
        ::DeleteObject(hBitmap);
    if (hdc)
        ::DeleteDC(hdc);
    return draws;
}

bool AfxCentralEuropeanVariant(HFONT hFont, LOGFONTW& logFont)
{
    AfxLoadCentralEuropeanBitmapFonts();
    if (hFont == nullptr || !AfxFontLacksCentralEuropeanLetters(hFont))
        return false;
    LOGFONTW described = {};
    if (::GetObjectW(hFont, sizeof(described), &described) == 0)
        return false;
    described.lfCharSet = EASTEUROPE_CHARSET;
    logFont = described;
    return true;
}

HFONT AfxGiveDialogCentralEuropeanFont(HWND hDlg)
{
    HFONT hFont = reinterpret_cast<HFONT>(::SendMessageW(hDlg, WM_GETFONT, 0, 0));
    LOGFONTW logFont = {};
    if (!AfxCentralEuropeanVariant(hFont, logFont))
        return nullptr;
    HFONT hCentralEuropean = ::CreateFontIndirectW(&logFont);
    if (hCentralEuropean == nullptr)
        return nullptr;
    // Only the controls: the dialog itself keeps (and at its end deletes) its own font.
    ::EnumChildWindows(hDlg, &SetControlFont, reinterpret_cast<LPARAM>(hCentralEuropean));
    return hCentralEuropean;
}
