// The ANSI code page the program runs under, and the fonts that must draw ő and ű there:
// the dialogs' "MS Sans Serif" 8 and the system font of the progress lines and the chart.
// The program picks those fonts in its own process; the same rule is followed here and the
// letters are drawn and compared with their look-alikes.
#include <gtest/gtest.h>

#include "platform/CentralEuropeanFont.h"
#include "platform/Gdi.h"

#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "ProgramUnderTest.h"
#include "WindowTestSupport.h"

namespace {

// Owns a font made from a description.
class Font
{
public:
    explicit Font(const LOGFONTW& logFont) : m_hFont(::CreateFontIndirectW(&logFont)) {}
    ~Font()
    {
        if (m_hFont)
            ::DeleteObject(m_hFont);
    }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    HFONT Handle() const { return m_hFont; }

private:
    HFONT m_hFont;
};

// One character drawn black on white, as pixels.
std::vector<uint32_t> DrawnCharacter(HFONT hFont, wchar_t character)
{
    const int size = 64;
    CDibSectionDC dc(size, size);
    std::vector<uint32_t> pixels;
    if (dc.Ready())
    {
        const HDC hdc = dc.GetSafeHdc();
        HGDIOBJ hPreviousFont = ::SelectObject(hdc, hFont);
        const RECT all = {0, 0, size, size};
        ::FillRect(hdc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ::SetTextColor(hdc, RGB(0, 0, 0));
        ::SetBkMode(hdc, TRANSPARENT);
        ::TextOutW(hdc, 4, 4, &character, 1);
        ::GdiFlush();
        pixels.assign(dc.Bits(), dc.Bits() + size * size);
        ::SelectObject(hdc, hPreviousFont);
    }
    return pixels;
}

// The letter is drawn with a glyph of its own: not blank, and unlike the letters that a
// font without it shows instead (its place in another code page, the bare vowel, the
// missing-glyph mark), as the font itself or the font it replaces draws them.
void ExpectDrawnAsItself(HFONT hFont, HFONT hReplaced, wchar_t letter,
                         const std::wstring& lookAlikes)
{
    const std::vector<uint32_t> drawn = DrawnCharacter(hFont, letter);
    ASSERT_FALSE(drawn.empty());
    const std::vector<uint32_t> blank(drawn.size(), drawn.front());
    EXPECT_NE(drawn, blank) << "U+" << std::hex << static_cast<int>(letter) << " is blank";
    for (HFONT hOther : {hFont, hReplaced})
        for (wchar_t other : lookAlikes)
            EXPECT_NE(drawn, DrawnCharacter(hOther, other))
                << "U+" << std::hex << static_cast<int>(letter) << " is drawn as U+"
                << static_cast<int>(other);
}

// The program's rule: a font whose glyph table lacks the letters is replaced by the same
// description with the Central European character set; where that still draws õ and û
// (Wine's "System"), by Tahoma of the same height with that character set.
void ExpectRuleGivesHungarianLetters(LOGFONTW logFont, bool otherFaceAllowed)
{
    AfxLoadCentralEuropeanBitmapFonts();  // as the program does before it picks its fonts
    Font font(logFont);
    ASSERT_NE(font.Handle(), nullptr);
    HFONT hUsed = font.Handle();
    logFont.lfCharSet = EASTEUROPE_CHARSET;
    Font replacement(logFont);
    logFont.lfWidth = 0;
    wcscpy(logFont.lfFaceName, L"Tahoma");
    Font otherFace(logFont);
    if (AfxFontLacksCentralEuropeanLetters(font.Handle()))
    {
        ASSERT_NE(replacement.Handle(), nullptr);
        hUsed = replacement.Handle();
        if (otherFaceAllowed && !AfxFontDrawsCentralEuropeanLetters(hUsed))
            hUsed = otherFace.Handle();
    }
    // ő: õ (its place in Windows-1252), ô, ö, o; ű: û, ü, u; U+E000 has no glyph anywhere.
    ExpectDrawnAsItself(hUsed, font.Handle(), L'\x0151', L"\x00F5\x00F4\x00F6o\xE000");
    ExpectDrawnAsItself(hUsed, font.Handle(), L'\x0171', L"\x00FB\x00FC" L"u\xE000");
}

}  // namespace

// The suite is registered twice, once under Windows-1250 (LC_ALL=hu_HU.UTF-8 under Wine):
// the program started from it must see the same code page as the suite.
TEST(CodePageTest, StartedProgramsSeeTheCodePageOfTheRun)
{
    wchar_t locale[64] = {};
    ::GetEnvironmentVariableW(L"LC_ALL", locale, 64);
    if (std::wstring(locale).find(L"hu_HU") != std::wstring::npos)
    {
        EXPECT_EQ(::GetACP(), 1250u);
    }

    const std::wstring probe = WindowsPathFromBuild(TARVOLEN_CODE_PAGE_PROBE_PATH);
    std::wstring commandLine = L"\"" + probe + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    ASSERT_TRUE(::CreateProcessW(probe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0,
                                 nullptr, nullptr, &startup, &info));
    ::CloseHandle(info.hThread);
    DWORD exitCode = 0;
    const bool ended = ::WaitForSingleObject(info.hProcess, ScaledTimeout(20000)) == WAIT_OBJECT_0;
    if (!ended)
        ::TerminateProcess(info.hProcess, 1);
    ::GetExitCodeProcess(info.hProcess, &exitCode);
    ::CloseHandle(info.hProcess);
    ASSERT_TRUE(ended);
    EXPECT_EQ(exitCode, ::GetACP());
}

TEST(CodePageTest, DialogFontDrawsTheHungarianLetters)
{
    HDC hdc = ::GetDC(nullptr);
    const int pixelsPerInch = ::GetDeviceCaps(hdc, LOGPIXELSY);
    ::ReleaseDC(nullptr, hdc);
    LOGFONTW logFont = {};
    logFont.lfHeight = -::MulDiv(8, pixelsPerInch, 72);
    logFont.lfCharSet = DEFAULT_CHARSET;
    wcscpy(logFont.lfFaceName, L"MS Sans Serif");
    ExpectRuleGivesHungarianLetters(logFont, false);
}

TEST(CodePageTest, SystemFontDrawsTheHungarianLetters)
{
    // Under a Western code page Wine offers "System" with the Central European character set
    // only once its font file is loaded; before that it drew ő and ű as õ and û.
    LOGFONTW logFont = {};
    ASSERT_NE(::GetObjectW(::GetStockObject(SYSTEM_FONT), sizeof logFont, &logFont), 0);
    ExpectRuleGivesHungarianLetters(logFont, true);
}
