// The three test commands end to end: the parameter dialog or the MMX question, refused
// and accepted input, the measurement, and the chart with one bar per measurement.
// Small parameters keep every run short; measured rates are never asserted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "PictureReading.h"
#include "ProgramTest.h"
#include "ViewExpectations.h"
#include "res/resource.h"

namespace {

const wchar_t kCacheCaption[] = L"Cache Memória";
const wchar_t kSweepCaption[] = L"Virtuális Memória";
const wchar_t kQuestionCaption[] = L"Kérdés";

// A window's rectangle in the view's client coordinates.
RECT InViewCoordinates(HWND hView, HWND hWnd)
{
    RECT rect = ScreenRectOf(hWnd);
    ::MapWindowPoints(HWND_DESKTOP, hView, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::wstring ItemText(HWND hDlg, int nID)
{
    return TextOf(::GetDlgItem(hDlg, nID));
}

void FillIn(HWND hDlg, int nID, const std::wstring& text)
{
    ASSERT_TRUE(SetTextOf(::GetDlgItem(hDlg, nID), text)) << "control " << nID;
}

// A progress line on screen: text at the top left, no bar yet, and none of the title
// screen's wide lines.
bool ShowsProgress(const ScreenPicture& view)
{
    const RECT firstLine = {10, 10, 250, 26};
    const RECT rightPart = {480, 30, view.Width() - 1, view.Height() - 1};
    const RECT all = {0, 0, view.Width(), view.Height()};
    return !view.Empty() && CountPixels(view, firstLine, IsDark) > 0 &&
           CountPixels(view, rightPart, IsDark) == 0 && CountPixels(view, all, IsGreen) == 0;
}

}  // namespace

class TestCommandTest : public ProgramTest
{
protected:
    // Waits for the chart after a test has started; on the way, keeps the first picture
    // that shows a progress line (whether one can be caught depends on the machine).
    ScreenPicture WaitForChart(int count, const std::wstring& progressShot = std::wstring())
    {
        bool caught = false;
        ScreenPicture picture;
        WaitUntil(
            [&] {
                picture = ScreenPicture::CaptureClient(program.View());
                if (!caught && !progressShot.empty() && ShowsProgress(picture))
                {
                    caught = true;
                    SaveScreenshot(progressShot, picture);
                }
                return LooksLikeChart(picture, count) && program.WaitUntilIdle(100);
            },
            30000);
        if (!progressShot.empty())
            std::printf("progress line %s on screen\n", caught ? "caught" : "not caught");
        // The handler has returned and drawn; a repaint of what the question or dialog
        // covered may follow. Give the last drawing time to reach the screen.
        EXPECT_TRUE(program.WaitUntilPainted());
        return WaitForView(
            [count](const ScreenPicture& view) { return LooksLikeChart(view, count); });
    }

    // Opens a parameter dialog; the view is cleared before it appears and the frame is
    // disabled while it is open.
    HWND OpenParameterDialog(UINT nID, const std::wstring& caption)
    {
        HWND hDlg = OpenWithCommand(nID, caption);
        EXPECT_NE(hDlg, nullptr) << "no dialog";
        if (!hDlg)
            return nullptr;
        EXPECT_EQ(::GetWindow(hDlg, GW_OWNER), program.Frame());
        EXPECT_FALSE(::IsWindowEnabled(program.Frame()));
        const RECT covered = InViewCoordinates(program.View(), hDlg);
        const ScreenPicture view = WaitForView(
            [&](const ScreenPicture& picture) { return LooksCleared(picture, covered); });
        EXPECT_TRUE(LooksCleared(view, covered)) << "the view was not cleared before the dialog";
        return hDlg;
    }

    // Presses OK on input the dialog must refuse: it stays open with the texts as typed.
    void ExpectRefused(HWND hDlg, const std::vector<std::pair<int, std::wstring>>& fields)
    {
        for (const auto& field : fields)
            FillIn(hDlg, field.first, field.second);
        ASSERT_TRUE(PressButton(hDlg, IDOK));
        ASSERT_TRUE(program.WaitUntilIdle());
        EXPECT_TRUE(::IsWindow(hDlg) && ::IsWindowVisible(hDlg)) << "the dialog closed";
        for (const auto& field : fields)
            EXPECT_EQ(ItemText(hDlg, field.first), field.second);
    }

    // Presses OK on input the dialog must accept: it closes.
    void Accept(HWND hDlg, const std::vector<std::pair<int, std::wstring>>& fields)
    {
        for (const auto& field : fields)
            FillIn(hDlg, field.first, field.second);
        ASSERT_TRUE(PressButton(hDlg, IDOK));
        EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(hDlg); }, 10000)) << "the dialog stayed";
    }

    // Runs the transfer width test, answering the MMX question.
    ScreenPicture RunTransferWidthTest(int answer, const std::wstring& progressShot = {})
    {
        HWND hBox = OpenWithCommand(ID_TEST_TRANSFER_WIDTH, kQuestionCaption);
        EXPECT_NE(hBox, nullptr);
        if (!hBox)
            return ScreenPicture();
        EXPECT_TRUE(PressButton(hBox, answer));
        return WaitForChart(answer == IDYES ? 4 : 3, progressShot);
    }
};

TEST_F(TestCommandTest, CacheDialogRefusesBadSizesThenRunsTheTestAndDrawsThreeBars)
{
    HWND hDlg = OpenParameterDialog(ID_TEST_CACHE, kCacheCaption);
    ASSERT_NE(hDlg, nullptr);
    EXPECT_EQ(ItemText(hDlg, IDC_L1_KB), L"16");
    EXPECT_EQ(ItemText(hDlg, IDC_L2_KB), L"128");
    SaveScreenshot(L"dialog-cache", SettledCapture(hDlg));
    SaveScreenshot(L"cleared-under-cache-dialog", SettledCapture(program.Frame()));

    ExpectRefused(hDlg, {{IDC_L1_KB, L"128"}, {IDC_L2_KB, L"512"}});    // L1 must stay below 128
    ExpectRefused(hDlg, {{IDC_L1_KB, L"64"}, {IDC_L2_KB, L"64"}});      // L1 below L2
    ExpectRefused(hDlg, {{IDC_L1_KB, L"16"}, {IDC_L2_KB, L"1024"}});    // L2 below 1024
    Accept(hDlg, {{IDC_L1_KB, L"16"}, {IDC_L2_KB, L"128"}});

    const ScreenPicture chart = WaitForChart(3, L"progress-cache");
    ExpectChart(chart, 3);
    SaveScreenshot(L"chart-cache", chart);
    EXPECT_TRUE(::IsWindowEnabled(program.Frame()));
    ExitProgram();
}

TEST_F(TestCommandTest, SweepDialogRefusesAStepThatMissesTheEndThenDrawsOneBarPerSize)
{
    HWND hDlg = OpenParameterDialog(ID_TEST_VIRTUAL_MEMORY, kSweepCaption);
    ASSERT_NE(hDlg, nullptr);
    EXPECT_EQ(ItemText(hDlg, IDC_START_MB), L"16");
    EXPECT_EQ(ItemText(hDlg, IDC_END_MB), L"64");
    EXPECT_EQ(ItemText(hDlg, IDC_STEP_MB), L"16");
    SaveScreenshot(L"dialog-sweep", SettledCapture(hDlg));

    ExpectRefused(hDlg, {{IDC_STEP_MB, L"20"}});    // 48 is no multiple of 20
    ExpectRefused(hDlg, {{IDC_STEP_MB, L"0"}});
    ExpectRefused(hDlg, {{IDC_START_MB, L"3"}, {IDC_END_MB, L"3"}, {IDC_STEP_MB, L"1"}});
    Accept(hDlg, {{IDC_START_MB, L"1"}, {IDC_END_MB, L"3"}, {IDC_STEP_MB, L"1"}});

    const ScreenPicture chart = WaitForChart(3, L"progress-sweep");
    ExpectChart(chart, 3);
    SaveScreenshot(L"chart-sweep", chart);

    // From now on every new size shows the chart, redrawn for that size.
    ASSERT_TRUE(program.SetViewClientSize(720, 450));
    const ScreenPicture resized =
        WaitForView([](const ScreenPicture& view) { return LooksLikeChart(view, 3); });
    SaveScreenshot(L"chart-sweep-720x450", resized);
    ASSERT_EQ(resized.Width(), 720);
    ExpectChart(resized, 3);
}

// The edge of a 32-bit address space: sweeps with more than 100 sizes or with sizes of
// 2048 MB or more are refused; 1024 and 2032 MB are accepted and either measured, or the
// sweep stops at the block the process cannot have (a 32-bit process may not get 2032 MB).
// Either way the program shows what it measured, repaints and ends normally.
TEST_F(TestCommandTest, SweepAtTheEdgeOfTheAddressSpaceStaysAliveAndShowsWhatItMeasured)
{
    HWND hDlg = OpenParameterDialog(ID_TEST_VIRTUAL_MEMORY, kSweepCaption);
    ASSERT_NE(hDlg, nullptr);
    ExpectRefused(hDlg, {{IDC_START_MB, L"16"}, {IDC_END_MB, L"2032"}, {IDC_STEP_MB, L"16"}});
    ExpectRefused(hDlg, {{IDC_START_MB, L"1024"}, {IDC_END_MB, L"3072"}, {IDC_STEP_MB, L"1024"}});
    Accept(hDlg, {{IDC_START_MB, L"1024"}, {IDC_END_MB, L"2032"}, {IDC_STEP_MB, L"1008"}});

    // Two blocks of up to 2 GB, each filled for a while: this takes seconds.
    ASSERT_TRUE(program.WaitUntilIdle(90000)) << "the sweep did not come back";
    ASSERT_TRUE(program.WaitUntilPainted());
    const auto measured = [](const ScreenPicture& view) {
        return LooksLikeChart(view, 2) ? 2 : LooksLikeChart(view, 1) ? 1 : 0;
    };
    ScreenPicture view = WaitForView([&](const ScreenPicture& v) { return measured(v) > 0; });
    const int bars = measured(view);
    std::printf("sizes measured: %d of 2\n", bars);
    SaveScreenshot(L"chart-sweep-2032mb", view);
    if (bars > 0)
        ExpectChart(view, bars);
    else
        EXPECT_TRUE(ShowsProgress(view)) << "neither a chart nor the sweep's lines";

    // Alive: it repaints what it measured and ends through its menu.
    ASSERT_TRUE(program.RepaintView());
    if (bars > 0)
        ExpectChart(WaitForView([&](const ScreenPicture& v) { return measured(v) == bars; }),
                    bars);
    ExitProgram();
}

struct MmxAnswer
{
    int button;
    int bars;
    const char* name;
};

// Names the case in the test list.
void PrintTo(const MmxAnswer& info, std::ostream* out)
{
    *out << info.name;
}

class MmxQuestionTest : public TestCommandTest, public testing::WithParamInterface<MmxAnswer>
{
};

TEST_P(MmxQuestionTest, AsksAboutMmxFirstThenDrawsABarPerWidth)
{
    HWND hBox = OpenWithCommand(ID_TEST_TRANSFER_WIDTH, kQuestionCaption);
    ASSERT_NE(hBox, nullptr);
    const std::vector<std::wstring> texts = ChildTextsOf(hBox);
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"Használhatok MMX-et(persze ha van)?"),
              texts.end());
    // Yes and No, nothing else.
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(hBox, IDYES)));
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(hBox, IDNO)));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hBox, IDOK)));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hBox, IDCANCEL)));

    // Asked before the clearing: the title screen still stands around the box.
    const RECT covered = InViewCoordinates(program.View(), hBox);
    const ScreenPicture behind = ScreenPicture::CaptureClient(program.View());
    const RECT firstLine = {0, 0, kViewWidth, 40};
    ASSERT_GE(covered.top, firstLine.bottom) << "the box covers the title's first line";
    EXPECT_GT(CountPixels(behind, firstLine, IsDark), 0) << "the view was cleared too early";
    SaveScreenshot(L"box-mmx-question", SettledCapture(hBox));

    const MmxAnswer answer = GetParam();
    ASSERT_TRUE(PressButton(hBox, answer.button));
    const ScreenPicture chart = WaitForChart(answer.bars, L"progress-width");
    ExpectChart(chart, answer.bars);
    SaveScreenshot(std::wstring(L"chart-width-") + (answer.button == IDYES ? L"mmx" : L"no-mmx"),
                   chart);
}

INSTANTIATE_TEST_SUITE_P(Answers, MmxQuestionTest,
                         testing::Values(MmxAnswer{IDYES, 4, "Yes"}, MmxAnswer{IDNO, 3, "No"}));

struct ParameterDialog
{
    UINT command;
    const wchar_t* caption;
    const char* name;
};

// Names the case in the test list.
void PrintTo(const ParameterDialog& info, std::ostream* out)
{
    *out << info.name;
}

class CancelledDialogTest : public TestCommandTest,
                            public testing::WithParamInterface<ParameterDialog>
{
};

// Cancel leaves the table and the mode: the cleared view stays until the next repaint,
// which draws the previous chart again, pixel for pixel.
TEST_P(CancelledDialogTest, LeavesThePreviousChartForTheNextRepaint)
{
    const ScreenPicture before = RunTransferWidthTest(IDNO);
    ExpectChart(before, 3);

    HWND hDlg = OpenParameterDialog(GetParam().command, GetParam().caption);
    ASSERT_NE(hDlg, nullptr);
    ASSERT_TRUE(PressButton(hDlg, IDCANCEL));
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(hDlg); }, 10000));
    EXPECT_TRUE(::IsWindowEnabled(program.Frame()));

    ASSERT_TRUE(program.RepaintView());
    const ScreenPicture after =
        WaitForView([](const ScreenPicture& view) { return LooksLikeChart(view, 3); });
    ExpectChart(after, 3);
    int differences = 0;
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x)
            differences += after.Pixel(x, y) != before.Pixel(x, y);
    EXPECT_EQ(differences, 0) << "the repainted chart differs from the one before";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, CancelledDialogTest,
                         testing::Values(ParameterDialog{ID_TEST_CACHE, kCacheCaption, "Cache"},
                                         ParameterDialog{ID_TEST_VIRTUAL_MEMORY, kSweepCaption,
                                                         "Sweep"}));
