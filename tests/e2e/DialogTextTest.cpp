// The parameter dialogs' Hungarian texts as the running program shows them, read back
// through the W functions (caption, every control in template order, the edits' defaults),
// and whether each static text fits its control in the font the program gives it.
#include <gtest/gtest.h>

#include <cwchar>
#include <ostream>
#include <string>
#include <vector>

#include "ProgramTest.h"
#include "platform/CentralEuropeanFont.h"
#include "res/resource.h"

namespace {

// The controls' font by the program's rule: the template's "MS Sans Serif" 8, or when its
// glyph table lacks one of ő, ű, Ő, Ű, the same with the Central European character set.
// Wine lists only the variant of "MS Sans Serif" for the prefix's own code page; the
// Central European one exists for a process that loads its file, as the program does before
// it asks for the face. Without that the request falls to a wider face (DejaVu Sans) and the
// texts would be measured in a font the program never uses.
HFONT CreateControlFont()
{
    AfxLoadCentralEuropeanBitmapFonts();
    HDC hdc = ::GetDC(nullptr);
    LOGFONTW logFont = {};
    logFont.lfHeight = -::MulDiv(8, ::GetDeviceCaps(hdc, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, hdc);
    wcscpy(logFont.lfFaceName, L"MS Sans Serif");
    HFONT hFont = ::CreateFontIndirectW(&logFont);
    if (!AfxFontLacksCentralEuropeanLetters(hFont))
        return hFont;
    ::DeleteObject(hFont);
    logFont.lfCharSet = EASTEUROPE_CHARSET;
    return ::CreateFontIndirectW(&logFont);
}

// The width of a text in a font, in pixels.
int TextWidth(HFONT hFont, const std::wstring& text)
{
    HDC hdc = ::GetDC(nullptr);
    HGDIOBJ hPrevious = ::SelectObject(hdc, hFont);
    SIZE size = {};
    ::GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(hdc, hPrevious);
    ::ReleaseDC(nullptr, hdc);
    return size.cx;
}

}  // namespace

struct DialogTexts
{
    const char* name;
    UINT command;
    const wchar_t* caption;
    std::vector<std::wstring> controls;
};

// Names the case in the test list.
void PrintTo(const DialogTexts& dialog, std::ostream* out)
{
    *out << dialog.name;
}

class DialogTextTest : public ProgramTest, public testing::WithParamInterface<DialogTexts>
{
};

TEST_P(DialogTextTest, ShowsItsTextsLetterForLetter)
{
    const DialogTexts& expected = GetParam();
    HWND hDlg = OpenWithCommand(expected.command, expected.caption);
    ASSERT_NE(hDlg, nullptr) << "no dialog \"" << expected.caption << "\"";
    EXPECT_EQ(TextOf(hDlg), expected.caption);
    EXPECT_EQ(ChildTextsOf(hDlg), expected.controls);
    ASSERT_TRUE(PressButton(hDlg, IDCANCEL));
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(hDlg); }, 10000));
}

// A static one line high that is too narrow for its text wraps it, and the rest of the
// text is cut off.
TEST_P(DialogTextTest, EachStaticTextFitsItsControl)
{
    const DialogTexts& expected = GetParam();
    HWND hDlg = OpenWithCommand(expected.command, expected.caption);
    ASSERT_NE(hDlg, nullptr) << "no dialog \"" << expected.caption << "\"";
    HFONT hFont = CreateControlFont();
    ASSERT_NE(hFont, nullptr);
    for (HWND hControl : VisibleChildrenOf(hDlg))
    {
        const std::wstring text = TextOf(hControl);
        if (ClassOf(hControl) != L"Static" || text.empty())
            continue;
        RECT client = {};
        ::GetClientRect(hControl, &client);
        EXPECT_LE(TextWidth(hFont, text), client.right) << "\"" << text << "\" does not fit";
    }
    ::DeleteObject(hFont);
    ASSERT_TRUE(PressButton(hDlg, IDCANCEL));
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogTextTest,
    testing::Values(
        DialogTexts{"Sweep", ID_TEST_VIRTUAL_MEMORY, L"Virtuális Memória",
                    {L"OK", L"Cancel", L"16", L"MB-ot kérek kezdeti méretnek", L"64",
                     L"MB-ot kérek végső méretnek", L"16", L"MB legyen a lépés",
                     L"Teljesülnie kell: kezdeti + n*lépés = végső"}},
        DialogTexts{"Cache", ID_TEST_CACHE, L"Cache Memória",
                    {L"OK", L"Cancel", L"16", L"Az L1 Adat Cache mérete", L"Az L2 Cache mérete",
                     L"128", L"KB", L"KB",
                     L"Tesztelés L1 méretű, L2 méretű, L2- nél nagyobb méretű",
                     L"memóriával"}}));
