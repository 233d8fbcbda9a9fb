// The sweep's size dialog, opened for real: defaults at every opening, silent refusal,
// values read from at most nine characters.
#include <gtest/gtest.h>

#include <string>

#include "res/resource.h"
#include "ui/VirtualMemoryDlg.h"
#include "DialogDriving.h"

namespace
{
const bool kWatchdog = StartWatchdog(60);

struct Fields
{
    std::wstring start, end, step;
};

Fields ReadFields(HWND hDlg)
{
    return { ItemText(hDlg, IDC_START_MB), ItemText(hDlg, IDC_END_MB), ItemText(hDlg, IDC_STEP_MB) };
}

bool operator==(const Fields& a, const Fields& b)
{
    return a.start == b.start && a.end == b.end && a.step == b.step;
}
}

TEST(VirtualMemoryDlg, OkOnTheDefaultsGivesSixteenSixtyFourSixteen)
{
    CVirtualMemoryDlg dialog(&DialogOwner());
    Fields shown;
    bool openAtStart = false;
    bool stillOpen = true;
    int dialogs = 0;
    INT_PTR result = RunDialog(dialog, [&](HWND hDlg) {
        shown = ReadFields(hDlg);
        openAtStart = DialogIsOpen();
        stillOpen = PressOkWith(hDlg, {});
    }, dialogs);

    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(1, dialogs);
    EXPECT_TRUE(openAtStart);
    EXPECT_FALSE(stillOpen);
    EXPECT_TRUE((shown == Fields{ L"16", L"64", L"16" }));
    EXPECT_EQ(16, dialog.m_nStartMB);
    EXPECT_EQ(64, dialog.m_nEndMB);
    EXPECT_EQ(16, dialog.m_nStepMB);
}

TEST(VirtualMemoryDlg, RefusedInputKeepsTheDialogOpenSilentlyAndCancelStillCancels)
{
    struct Case
    {
        Fields typed;
        int start, end, step;     // the members after the refusal: written before the rule
    };
    const Case cases[] = {
        { { L"16", L"64", L"20" }, 16, 64, 20 },            // 48 is not a multiple of 20
        { { L"16", L"16", L"16" }, 16, 16, 16 },            // the end must exceed the start
        { { L"16", L"64", L"0" }, 16, 64, 0 },              // no step
        { { L"16", L"64", L"1234567890" }, 16, 64, 123456789 },   // nine digits read
    };
    for (const Case& c : cases)
    {
        CVirtualMemoryDlg dialog(&DialogOwner());
        bool stillOpen = false;
        Fields afterRefusal;
        int dialogs = 0;
        INT_PTR result = RunDialog(dialog, [&](HWND hDlg) {
            stillOpen = PressOkWith(hDlg, { { IDC_START_MB, c.typed.start.c_str() },
                                            { IDC_END_MB, c.typed.end.c_str() },
                                            { IDC_STEP_MB, c.typed.step.c_str() } });
            afterRefusal = ReadFields(hDlg);
            ClickButton(hDlg, IDCANCEL);
        }, dialogs);

        SCOPED_TRACE(std::string(c.typed.step.begin(), c.typed.step.end()));
        EXPECT_TRUE(stillOpen);
        EXPECT_TRUE(afterRefusal == c.typed);                // texts stay as typed
        EXPECT_EQ(IDCANCEL, result);
        EXPECT_EQ(1, dialogs);                               // no message box
        EXPECT_EQ(c.start, dialog.m_nStartMB);
        EXPECT_EQ(c.end, dialog.m_nEndMB);
        EXPECT_EQ(c.step, dialog.m_nStepMB);
    }
}

TEST(VirtualMemoryDlg, RefusedThenCorrectedIsAccepted)
{
    CVirtualMemoryDlg dialog(&DialogOwner());
    bool openAfterFirst = false;
    bool openAfterSecond = true;
    int dialogs = 0;
    INT_PTR result = RunDialog(dialog, [&](HWND hDlg) {
        openAfterFirst = PressOkWith(hDlg, { { IDC_STEP_MB, L"20" } });
        openAfterSecond = PressOkWith(hDlg, { { IDC_END_MB, L"96" } });     // 80 = 4 * 20
    }, dialogs);

    EXPECT_TRUE(openAfterFirst);
    EXPECT_FALSE(openAfterSecond);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(16, dialog.m_nStartMB);
    EXPECT_EQ(96, dialog.m_nEndMB);
    EXPECT_EQ(20, dialog.m_nStepMB);
}

TEST(VirtualMemoryDlg, EmptyFieldsFallBackToTheValuesSetAtOpening)
{
    CVirtualMemoryDlg dialog(&DialogOwner());
    int dialogs = 0;

    // First run: something else accepted, with ten digits read as their first nine.
    ASSERT_EQ(IDOK, RunDialog(dialog, [](HWND hDlg) {
        PressOkWith(hDlg, { { IDC_START_MB, L"0000000016" }, { IDC_END_MB, L"65" } });
    }, dialogs));
    EXPECT_EQ(1, dialog.m_nStartMB);        // "000000001": a start of 16 would be refused
    EXPECT_EQ(65, dialog.m_nEndMB);

    // Second run: the opening has put 16, 64, 16 back, which empty fields then keep.
    Fields shown;
    INT_PTR result = RunDialog(dialog, [&](HWND hDlg) {
        shown = ReadFields(hDlg);
        PressOkWith(hDlg, { { IDC_START_MB, L"" }, { IDC_END_MB, L"  " }, { IDC_STEP_MB, L"MB" } });
    }, dialogs);
    EXPECT_EQ(IDOK, result);
    EXPECT_TRUE((shown == Fields{ L"16", L"64", L"16" }));
    EXPECT_EQ(16, dialog.m_nStartMB);
    EXPECT_EQ(64, dialog.m_nEndMB);
    EXPECT_EQ(16, dialog.m_nStepMB);
}
