// The About box template IDD_ABOUT, created as a hidden dialog: caption, controls in tab
// order with their texts, ids, styles and places; and the parameter dialogs load as well.
#include "ResourceTestSupport.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <string>

using namespace resource_test;

namespace {

INT_PTR CALLBACK QuietDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// A modeless, never shown instance of a dialog template, destroyed with the object.
class HiddenDialog {
public:
    explicit HiddenDialog(UINT templateId)
        : m_hWnd(CreateDialogParamW(Module(), MAKEINTRESOURCEW(templateId), nullptr,
                                    QuietDialogProc, 0))
    {
    }
    ~HiddenDialog()
    {
        if (m_hWnd != nullptr)
            DestroyWindow(m_hWnd);
    }
    HiddenDialog(const HiddenDialog&) = delete;
    HiddenDialog& operator=(const HiddenDialog&) = delete;
    HWND Get() const { return m_hWnd; }

private:
    HWND m_hWnd;
};

// A window's device context with a font selected into it; both are put back on destruction.
class FontDC {
public:
    FontDC(HWND hWnd, HFONT font) : m_hWnd(hWnd), m_hDC(GetDC(hWnd))
    {
        m_hOldFont = static_cast<HFONT>(SelectObject(m_hDC, font));
    }
    ~FontDC()
    {
        SelectObject(m_hDC, m_hOldFont);
        ReleaseDC(m_hWnd, m_hDC);
    }
    FontDC(const FontDC&) = delete;
    FontDC& operator=(const FontDC&) = delete;
    HDC Get() const { return m_hDC; }

private:
    HWND m_hWnd;
    HDC m_hDC;
    HFONT m_hOldFont;
};

std::wstring TextOf(HWND hWnd)
{
    wchar_t text[256] = {};
    GetWindowTextW(hWnd, text, 256);
    return text;
}

std::wstring ClassOf(HWND hWnd)
{
    wchar_t name[64] = {};
    GetClassNameW(hWnd, name, 64);
    return name;
}

// A rectangle of dialog units given as x, y, width, height, in pixels of this dialog.
RECT DialogUnitsToPixels(HWND dialog, int x, int y, int width, int height)
{
    RECT units = {x, y, width, height};  // MapDialogRect converts each field on its own
    MapDialogRect(dialog, &units);
    return units;
}

// A child's place in its dialog's client area, as x, y, width, height.
RECT PlaceOf(HWND dialog, HWND child)
{
    RECT rect = {};
    GetWindowRect(child, &rect);
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

struct AboutControl {
    const wchar_t* className;
    WORD id;
    const wchar_t* text;
    int x, y, width, height;
};

const AboutControl kAboutControls[] = {
    {L"Static", 0xFFFF, L"Tarvolen Version 1.0", 10, 10, 119, 8},
    {L"Static", 0xFFFF, L"Memória demonstrációs program", 10, 20, 119, 8},
    {L"Button", IDOK, L"OK", 165, 65, 50, 14},
    {L"Static", 0xFFFF, L"Írta és karbantartja a Tarvolen csapat.", 10, 35, 194, 8},
    {L"Static", 0xFFFF, L"Tarvolen csapat", 10, 70, 76, 8},
    {L"Static", 0xFFFF, L"Minden jog fenntartva.", 30, 50, 130, 8},
};
constexpr int kAboutControlCount = sizeof kAboutControls / sizeof kAboutControls[0];

}  // namespace

// Place, size and styles as compiled: a plain DIALOG template at (0, 0) without centring.
TEST(AboutBox, TemplateHeader)
{
    HRSRC found = FindResourceExW(Module(), RT_DIALOG, MAKEINTRESOURCEW(IDD_ABOUT), kEnglishUs);
    ASSERT_NE(found, nullptr);
    ASSERT_GE(SizeofResource(Module(), found), sizeof(DLGTEMPLATE));
    const auto* header = static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(Module(), found)));
    ASSERT_NE(header, nullptr);

    const DWORD expectedStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    EXPECT_EQ(header->style, expectedStyle);
    EXPECT_EQ(header->dwExtendedStyle, 0u);
    EXPECT_EQ(header->cdit, kAboutControlCount);
    EXPECT_EQ(header->x, 0);
    EXPECT_EQ(header->y, 0);
    EXPECT_EQ(header->cx, 235);
    EXPECT_EQ(header->cy, 86);
}

TEST(AboutBox, IsEnglishUsOnly)
{
    EXPECT_EQ(LanguagesOf(RT_DIALOG, MAKEINTRESOURCEW(IDD_ABOUT)), LanguageList{kEnglishUs});
}

TEST(AboutBox, CreatesHiddenWithCaptionAndSize)
{
    HiddenDialog about(IDD_ABOUT);
    ASSERT_NE(about.Get(), nullptr);
    EXPECT_FALSE(IsWindowVisible(about.Get()));
    EXPECT_EQ(TextOf(about.Get()), L"About Tarvolen");

    RECT client = {};
    GetClientRect(about.Get(), &client);
    const RECT size = DialogUnitsToPixels(about.Get(), 0, 0, 235, 86);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
}

TEST(AboutBox, ControlsInTabOrderWithTextsIdsStylesAndPlaces)
{
    HiddenDialog about(IDD_ABOUT);
    ASSERT_NE(about.Get(), nullptr);

    HWND child = GetWindow(about.Get(), GW_CHILD);
    for (int i = 0; i < kAboutControlCount; ++i) {
        const AboutControl& expected = kAboutControls[i];
        SCOPED_TRACE(testing::Message() << "control " << i);
        ASSERT_NE(child, nullptr);

        EXPECT_EQ(ClassOf(child), expected.className);
        EXPECT_EQ(static_cast<WORD>(GetDlgCtrlID(child)), expected.id);
        EXPECT_EQ(TextOf(child), expected.text);

        const RECT place = PlaceOf(about.Get(), child);
        const RECT wanted = DialogUnitsToPixels(about.Get(), expected.x, expected.y,
                                                expected.width, expected.height);
        EXPECT_EQ(place.left, wanted.left);
        EXPECT_EQ(place.top, wanted.top);
        EXPECT_EQ(place.right, wanted.right) << "width";
        EXPECT_EQ(place.bottom, wanted.bottom) << "height";

        // Every control starts a group; only the button is a tab stop; only the first line
        // shows its text without prefix processing.
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        EXPECT_TRUE(style & WS_GROUP);
        EXPECT_TRUE(style & WS_VISIBLE);
        if (expected.id == IDOK) {
            EXPECT_EQ(style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
            EXPECT_TRUE(style & WS_TABSTOP);
        } else {
            EXPECT_EQ(style & SS_TYPEMASK, SS_LEFT);
            EXPECT_FALSE(style & WS_TABSTOP);
            EXPECT_EQ((style & SS_NOPREFIX) != 0, i == 0);
        }
        child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, nullptr) << "no control beyond the six";
}

// The texts chosen for the statics must fit their widths in the dialog's font.
TEST(AboutBox, StaticTextsFitTheirControls)
{
    HiddenDialog about(IDD_ABOUT);
    ASSERT_NE(about.Get(), nullptr);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(about.Get(), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);

    for (HWND child = GetWindow(about.Get(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring text = TextOf(child);
        FontDC dc(child, font);
        SIZE extent = {};
        ASSERT_TRUE(GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()),
                                          &extent));
        RECT client = {};
        GetClientRect(child, &client);
        EXPECT_LE(extent.cx, client.right) << "text too wide: " << testing::PrintToString(text);
        EXPECT_LE(extent.cy, client.bottom) << "text too tall: " << testing::PrintToString(text);
    }
}

// The parameter dialogs come from their own script, included by the main one.
TEST(ParameterDialogs, TemplatesLoad)
{
    for (UINT id : {IDD_VIRTUAL_MEMORY, IDD_CACHE_SIZES}) {
        HiddenDialog dialog(id);
        EXPECT_NE(dialog.Get(), nullptr) << "dialog " << id;
    }
}
