// Glyph checks and Central European variants of fonts.
#include "platform/CentralEuropeanFont.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Gdi.h"
#include "platform/ResourceException.h"

namespace
{
const wchar_t kCentralEuropeanLetters[] = L"\x0151\x0171\x0150\x0170";   // ő ű Ő Ű
const int kLetterCount = 4;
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
    try
    {
        CClientDC screen(nullptr);
        CGdiSelection useFont(screen, hFont);
        WORD glyphs[kLetterCount] = {};
        const DWORD converted = ::GetGlyphIndicesW(screen.GetSafeHdc(), kCentralEuropeanLetters,
                                                   kLetterCount, glyphs,
                                                   GGI_MARK_NONEXISTING_GLYPHS);
        // No glyph table to ask: judge by the character set the font was realised with.
        if (converted == GDI_ERROR)
            return ::GetTextCharset(screen.GetSafeHdc()) != EASTEUROPE_CHARSET;
        for (WORD glyph : glyphs)
            if (glyph == 0xFFFF)
                return true;
        return false;
    }
    catch (const CResourceException&)
    {
        return false;   // nothing to ask: the font stays as it is
    }
}

namespace
{
const int kProbeSize = 48;    // the square the letters are drawn into, in pixels

// The character drawn black on white into the context's bitmap, as its pixels.
std::vector<uint32_t> DrawnPixels(CDibSectionDC& dc, HFONT hFont, wchar_t character)
{
    CGdiSelection useFont(dc, hFont);
    const RECT all = {0, 0, kProbeSize, kProbeSize};
    dc.FillRect(&all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    dc.TextOut(2, 2, &character, 1);
    ::GdiFlush();
    return std::vector<uint32_t>(dc.Bits(), dc.Bits() + kProbeSize * kProbeSize);
}
}

bool AfxFontDrawsCentralEuropeanLetters(HFONT hFont)
{
    CDibSectionDC dc(kProbeSize, kProbeSize);
    // The same description with the Western character set: a face that lacks the letters
    // draws there the õ and û that stand at their byte values.
    LOGFONTW western = {};
    CFont westernFont;
    if (::GetObjectW(hFont, sizeof western, &western) != 0)
    {
        western.lfCharSet = ANSI_CHARSET;
        westernFont.CreateFontIndirect(&western);
    }
    if (!dc.Ready() || westernFont.GetSafeHandle() == nullptr)
        return false;
    const std::vector<uint32_t> oDoubleAcute = DrawnPixels(dc, hFont, L'\x0151');
    const std::vector<uint32_t> uDoubleAcute = DrawnPixels(dc, hFont, L'\x0171');
    return oDoubleAcute != DrawnPixels(dc, hFont, L'\x00F5')
        && oDoubleAcute != DrawnPixels(dc, westernFont, L'\x00F5')
        && uDoubleAcute != DrawnPixels(dc, hFont, L'\x00FB')
        && uDoubleAcute != DrawnPixels(dc, westernFont, L'\x00FB');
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
