// Glyph check and font replacement for dialogs.
#include "platform/DialogFont.h"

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

HFONT AfxGiveDialogCentralEuropeanFont(HWND hDlg)
{
    HFONT hFont = reinterpret_cast<HFONT>(::SendMessageW(hDlg, WM_GETFONT, 0, 0));
    if (hFont == nullptr || !AfxFontLacksCentralEuropeanLetters(hFont))
        return nullptr;
    LOGFONTW logFont = {};
    if (::GetObjectW(hFont, sizeof(logFont), &logFont) == 0)
        return nullptr;
    logFont.lfCharSet = EASTEUROPE_CHARSET;
    HFONT hCentralEuropean = ::CreateFontIndirectW(&logFont);
    if (hCentralEuropean == nullptr)
        return nullptr;
    // Only the controls: the dialog itself keeps (and at its end deletes) its own font.
    ::EnumChildWindows(hDlg, &SetControlFont, reinterpret_cast<LPARAM>(hCentralEuropean));
    return hCentralEuropean;
}
