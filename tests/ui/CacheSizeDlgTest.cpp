// The cache test's size dialog, opened for real: fields start as "16" and "128", values
// read at the last OK are remembered for the next opening, refusals are silent.
#include <gtest/gtest.h>

#include <string>

#include "res/resource.h"
#include "ui/CacheSizeDlg.h"
#include "DialogDriving.h"

namespace
{
const bool kWatchdog = StartWatchdog(60);
}

TEST(CacheSizeDlg, OkOnTheDefaultsGivesSixteenAndOneHundredTwentyEight)
{
    CCacheSizeDlg dialog(&DialogOwner());
    std::wstring l1, l2;
    int dialogs = 0;
    INT_PTR result = RunDialog(dialog, [&](HWND hDlg) {
        l1 = ItemText(hDlg, IDC_L1_KB);
        l2 = ItemText(hDlg, IDC_L2_KB);
        PressOkWith(hDlg, {});
    }, dialogs);

    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(L"16", l1);
    EXPECT_EQ(L"128", l2);
    EXPECT_EQ(16, dialog.m_nL1KB);
    EXPECT_EQ(128, dialog.m_nL2KB);
}

TEST(CacheSizeDlg, RefusedSizesKeepTheDialogOpenSilently)
{
    struct Case
    {
        const wchar_t* l1;
        const wchar_t* l2;
        int readL1, readL2;
    };
    const Case cases[] = {
        { L"128", L"512", 128, 512 },       // L1 must stay below 128
        { L"64", L"64", 64, 64 },           // L1 below L2
        { L"16", L"1024", 16, 1024 },       // L2 below 1024
        { L"-16", L"128", -16, 128 },       // read as -16
    };
    for (const Case& c : cases)
    {
        CCacheSizeDlg dialog(&DialogOwner());
        bool stillOpen = false;
        std::wstring l1AfterRefusal;
        int dialogs = 0;
        INT_PTR result = RunDialog(dialog, [&](HWND hDlg) {
            stillOpen = PressOkWith(hDlg, { { IDC_L1_KB, c.l1 }, { IDC_L2_KB, c.l2 } });
            l1AfterRefusal = ItemText(hDlg, IDC_L1_KB);
            ClickButton(hDlg, IDCANCEL);
        }, dialogs);

        SCOPED_TRACE(c.readL1);
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(std::wstring(c.l1), l1AfterRefusal);
        EXPECT_EQ(IDCANCEL, result);
        EXPECT_EQ(1, dialogs);
        EXPECT_EQ(c.readL1, dialog.m_nL1KB);
        EXPECT_EQ(c.readL2, dialog.m_nL2KB);
    }
}

TEST(CacheSizeDlg, AcceptedValuesAreWhatEmptyFieldsFallBackToAtTheNextOpening)
{
    CCacheSizeDlg dialog(&DialogOwner());
    int dialogs = 0;

    // First opening: an empty L1 falls back to 16 from the making of the object.
    ASSERT_EQ(IDOK, RunDialog(dialog, [](HWND hDlg) { PressOkWith(hDlg, { { IDC_L1_KB, L"" } }); }, dialogs));
    EXPECT_EQ(16, dialog.m_nL1KB);

    ASSERT_EQ(IDOK, RunDialog(dialog, [](HWND hDlg) {
        PressOkWith(hDlg, { { IDC_L1_KB, L"32" }, { IDC_L2_KB, L"256" } });
    }, dialogs));

    // Next opening: the field shows 16 again, but an empty L1 now means 32.
    std::wstring l1Shown, l2Shown;
    INT_PTR result = RunDialog(dialog, [&](HWND hDlg) {
        l1Shown = ItemText(hDlg, IDC_L1_KB);
        l2Shown = ItemText(hDlg, IDC_L2_KB);
        PressOkWith(hDlg, { { IDC_L1_KB, L"" } });
    }, dialogs);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(L"16", l1Shown);
    EXPECT_EQ(L"128", l2Shown);
    EXPECT_EQ(32, dialog.m_nL1KB);
    EXPECT_EQ(128, dialog.m_nL2KB);
}

TEST(CacheSizeDlg, TenDigitsAreReadAsTheFirstNine)
{
    CCacheSizeDlg dialog(&DialogOwner());
    int dialogs = 0;
    INT_PTR result = RunDialog(dialog, [](HWND hDlg) {
        PressOkWith(hDlg, { { IDC_L1_KB, L"0000000032" } });
    }, dialogs);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(3, dialog.m_nL1KB);   // "000000003"
}
