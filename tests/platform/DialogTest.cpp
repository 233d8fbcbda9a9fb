// CDialog: modal with a disabled owner, the three ways out, centring, the Central European
// font for its controls, and -1 for a template that does not exist.
#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "PlatformTestIds.h"
#include "ProbeApp.h"
#include "WindowTestSupport.h"

namespace
{
const bool kWatchdog = StartWatchdog(60);

class COwnerWnd : public CWnd
{
};

class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     100, 100, 500, 400, nullptr, nullptr));
        PumpMessages();
        theProbeApp.m_pMainWnd = &m_owner;      // dialogs without a parent belong to it
    }
    void TearDown() override { theProbeApp.m_pMainWnd = nullptr; }

    COwnerWnd m_owner;
};

void PressKey(HWND hDlg, WPARAM key)
{
    // Into the queue of the dialog's own loop, as typing would put it.
    HWND hFocus = ::GetFocus();
    ::PostMessageW(hFocus != nullptr ? hFocus : hDlg, WM_KEYDOWN, key, 0);
    ::PostMessageW(hFocus != nullptr ? hFocus : hDlg, WM_KEYUP, key, 0xC0000001);
}
}

TEST_F(DialogTest, EndsWithIdokOrIdcancelAndDisablesItsOwnerMeanwhile)
{
    struct Case
    {
        const char* way;
        void (*close)(HWND);
        INT_PTR expected;
    };
    const Case cases[] = {
        { "OK button", [](HWND h) { ClickButton(h, IDOK); }, IDOK },
        { "Enter", [](HWND h) { PressKey(h, VK_RETURN); }, IDOK },
        { "Cancel button", [](HWND h) { ClickButton(h, IDCANCEL); }, IDCANCEL },
        { "Escape", [](HWND h) { PressKey(h, VK_ESCAPE); }, IDCANCEL },
        { "close box", [](HWND h) { ::PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL },
    };
    for (const Case& c : cases)
    {
        bool ownerDisabled = false;
        const Case* current = &c;
        DialogDriver driver([&](HWND hDlg) {
            ownerDisabled = !::IsWindowEnabled(m_owner.m_hWnd) && ::GetWindow(hDlg, GW_OWNER) == m_owner.m_hWnd;
            current->close(hDlg);
        });
        CDialog dialog(IDD_PROBE_DIALOG);
        EXPECT_EQ(c.expected, dialog.DoModal()) << c.way;
        EXPECT_EQ(1, driver.Count()) << c.way;
        EXPECT_TRUE(ownerDisabled) << c.way;
        EXPECT_TRUE(::IsWindowEnabled(m_owner.m_hWnd)) << c.way;
        EXPECT_EQ(nullptr, dialog.GetSafeHwnd()) << c.way;
    }
}

TEST_F(DialogTest, OpensCentredOverItsOwner)
{
    RECT dialogRect = {};
    DialogDriver driver([&](HWND hDlg) {
        ::GetWindowRect(hDlg, &dialogRect);
        ClickButton(hDlg, IDCANCEL);
    });
    CDialog dialog(IDD_PROBE_DIALOG);
    dialog.DoModal();

    RECT ownerRect = {};
    ::GetWindowRect(m_owner.m_hWnd, &ownerRect);
    EXPECT_NEAR((ownerRect.left + ownerRect.right) / 2, (dialogRect.left + dialogRect.right) / 2, 1);
    EXPECT_NEAR((ownerRect.top + ownerRect.bottom) / 2, (dialogRect.top + dialogRect.bottom) / 2, 1);
}

TEST_F(DialogTest, ControlsGetAFontWithTheHungarianLetters)
{
    // Which case this is depends on the system: the bitmap "MS Sans Serif" lacks ő and ű
    // under a Western code page, and has them under the Central European one.
    bool dialogFontLacks = false;
    bool controlFontLacks = true;
    bool controlFontReplaced = false;
    HFONT hControlFont = nullptr;
    std::wstring text;
    DialogDriver driver([&](HWND hDlg) {
        HFONT hDialogFont = reinterpret_cast<HFONT>(::SendMessageW(hDlg, WM_GETFONT, 0, 0));
        HWND hText = ::GetDlgItem(hDlg, IDC_PROBE_TEXT);
        hControlFont = reinterpret_cast<HFONT>(::SendMessageW(hText, WM_GETFONT, 0, 0));
        dialogFontLacks = AfxFontLacksCentralEuropeanLetters(hDialogFont);
        controlFontLacks = AfxFontLacksCentralEuropeanLetters(hControlFont);
        controlFontReplaced = hControlFont != hDialogFont;
        text = WindowText(hText);
        ClickButton(hDlg, IDOK);
    });
    CDialog dialog(IDD_PROBE_DIALOG);
    ASSERT_EQ(IDOK, dialog.DoModal());

    EXPECT_EQ(L"v\u00E9gs\u0151, t\u0171r\u0151", text);
    EXPECT_FALSE(controlFontLacks);
    EXPECT_EQ(dialogFontLacks, controlFontReplaced);
    if (controlFontReplaced)
    {
        EXPECT_EQ(0u, ::GetObjectType(hControlFont));      // deleted with the dialog's end
    }
}

TEST_F(DialogTest, MissingTemplateGivesMinusOne)
{
    DialogDriver driver([](HWND hDlg) { ClickButton(hDlg, IDCANCEL); });
    CDialog dialog(IDD_MISSING_DIALOG);
    EXPECT_EQ(-1, dialog.DoModal());
    EXPECT_EQ(0, driver.Count());
    EXPECT_TRUE(::IsWindowEnabled(m_owner.m_hWnd));
}
