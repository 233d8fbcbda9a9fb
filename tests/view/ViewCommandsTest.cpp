// The view's commands from the menu to the chart, with their dialogs and questions answered.
#include "ViewFixture.h"

#include "WindowTestSupport.h"
#include "res/resource.h"
#include "ui/BenchView.h"

namespace {

using ViewCommands = ViewFixture;

TEST_F(ViewCommands, StartsOnTheTitleScreen)
{
    EXPECT_EQ(WindowText(m_pFrame->GetSafeHwnd()), L"Tarvolen");
    EXPECT_EQ(m_pView->m_nMode, kModeTitle);
    // The view needs the focus, not just the frame, for keystrokes to reach it.
    EXPECT_EQ(::GetFocus(), m_pView->GetSafeHwnd());
    // The start-up records the registry key's name; nothing is stored under it.
    EXPECT_STREQ(theApp.m_pszRegistryKey, "Local AppWizard-Generated Applications");
    // On char pointers EXPECT_EQ compares addresses: both members must point to the same string,
    // not merely to equal ones.
    EXPECT_EQ(theApp.m_pszProfileName, theApp.m_pszAppName);
}

TEST_F(ViewCommands, TransferWidthYesGivesFourBarsNoGivesThree)
{
    SetViewClientSize(640, 400);
    // Both answers run on the same view. Going from four bars to three also shows that the second
    // run replaces the count left by the first.
    for (int answer : {IDYES, IDNO}) {
        std::wstring caption, text;
        // The driver has to exist before the command is sent, because the box is answered from
        // within its own modal loop.
        DialogDriver driver([&](HWND box) {
            caption = WindowText(box);
            // 0xFFFF is the control id of the text inside a message box.
            text = ItemText(box, 0xFFFF);
            ClickButton(box, answer);
        });
        Command(ID_TEST_TRANSFER_WIDTH);
        EXPECT_EQ(driver.Count(), 1);
        EXPECT_EQ(caption, L"Kérdés");
        EXPECT_EQ(text, L"Használhatok MMX-et(persze ha van)?");
        EXPECT_EQ(m_pView->m_nResults, answer == IDYES ? 4 : 3);
        EXPECT_EQ(m_pView->m_nMode, kModeTransferWidth);
        EXPECT_STREQ(m_pView->m_results[0].m_szCaption, "8 bites átvitel");
    }
}

TEST_F(ViewCommands, CacheDialogRefusesThenAcceptsAndCancelKeepsThePicture)
{
    SetViewClientSize(640, 400);
    {
        // Refused (L1 must stay below 128), then cancelled: the test does not run.
        DialogDriver refuse([](HWND dialog) {
            EXPECT_EQ(WindowText(dialog), L"Cache Memória");
            SetItemText(dialog, IDC_L1_KB, L"128");
            SetItemText(dialog, IDC_L2_KB, L"512");
            // The refused OK leaves the dialog open, so the Cancel that follows is what closes it.
            // Had OK been accepted, the test would have run and the mode below would no longer be
            // kModeTitle.
            ClickButton(dialog, IDOK);
            ClickButton(dialog, IDCANCEL);
        });
        Command(ID_TEST_CACHE);
        ASSERT_EQ(refuse.Count(), 1);
        EXPECT_EQ(m_pView->m_nMode, kModeTitle);
    }
    DialogDriver accept([](HWND dialog) {
        SetItemText(dialog, IDC_L1_KB, L"16");
        SetItemText(dialog, IDC_L2_KB, L"128");
        ClickButton(dialog, IDOK);
    });
    Command(ID_TEST_CACHE);
    ASSERT_EQ(accept.Count(), 1);
    EXPECT_EQ(m_pView->m_nResults, 3);
    EXPECT_EQ(m_pView->m_nMode, kModeCache);
    EXPECT_EQ(m_pView->m_dlgCache.m_nL1KB, 16);
    // A sixth of the width is the middle of the first of three slots. At 640 × 400 this is pixel
    // (106, 348): inside bar 0, which spans 31 to 167, and just above its bottom outline at 349,
    // so even a short bar covers it.
    EXPECT_EQ(Pixel(m_pView->m_cxClient / 6, m_pView->m_cyClient - 52), RGB(0, 255, 0));

    // Cancelled: table and mode stay, and the next repaint draws the same chart again.
    const float rate = m_pView->m_results[0].m_fRate;
    DialogDriver cancel([](HWND dialog) { ClickButton(dialog, IDCANCEL); });
    Command(ID_TEST_CACHE);
    EXPECT_EQ(cancel.Count(), 1);
    EXPECT_EQ(m_pView->m_nMode, kModeCache);
    // Exact equality is intended: the value must be the stored one, not a new measurement that
    // comes out close.
    EXPECT_EQ(m_pView->m_results[0].m_fRate, rate);
    Repaint();
    EXPECT_EQ(Pixel(m_pView->m_cxClient / 6, m_pView->m_cyClient - 52), RGB(0, 255, 0));
}

TEST_F(ViewCommands, SweepRunsTheAcceptedSizes)
{
    SetViewClientSize(640, 400);
    // Sizes 1, 2 and 3 MB: the span of 2 is a multiple of the step 1, so OK is accepted and three
    // results follow.
    DialogDriver driver([](HWND dialog) {
        EXPECT_EQ(ItemText(dialog, IDC_START_MB), L"16");
        SetItemText(dialog, IDC_START_MB, L"1");
        SetItemText(dialog, IDC_END_MB, L"3");
        SetItemText(dialog, IDC_STEP_MB, L"1");
        ClickButton(dialog, IDOK);
    });
    Command(ID_TEST_VIRTUAL_MEMORY);
    EXPECT_EQ(m_pView->m_nResults, 3);
    EXPECT_EQ(m_pView->m_nMode, kModeVirtualMemory);
    // rfind with position 0 can match only at the very start, so this tests the prefix and leaves
    // the rest of the caption open.
    EXPECT_EQ(std::string(m_pView->m_results[2].m_szCaption).rfind("3 MB, ", 0), 0u);
}

TEST_F(ViewCommands, HelpSaysThereIsNone)
{
    std::wstring caption, text;
    DialogDriver driver([&](HWND box) {
        caption = WindowText(box);
        text = ItemText(box, 0xFFFF);
        ClickButton(box, IDOK);
    });
    Command(ID_HELP_NONE);
    EXPECT_EQ(caption, L"User nem tud olvasni ERROR!");
    EXPECT_EQ(text, L"Az User megpróbált Helpet kérni, amikor nincs!");
    // Asking for help must leave the view on the title screen.
    EXPECT_EQ(m_pView->m_nMode, kModeTitle);
}

TEST_F(ViewCommands, AboutBoxOpensAndCloses)
{
    std::wstring caption;
    DialogDriver driver([&](HWND box) {
        caption = WindowText(box);
        // Checked inside the callback, while the box is open; the check after the command shows
        // that closing it ended the modal state.
        EXPECT_TRUE(ModalOpen());
        ClickButton(box, IDOK);
    });
    Command(ID_APP_ABOUT);
    EXPECT_EQ(caption, L"About Tarvolen");
    EXPECT_FALSE(ModalOpen());
}

}  // namespace
