// The sweep at the edge of a 32-bit address space, through the real view and dialog: sizes up
// to 2032 MB are measured or stop cleanly at the block that cannot be had, and the sizes the
// sweep cannot measure are refused by the dialog. Either way the program goes on.
//
// These run in the x86-64 build under 64-bit Wine, where a 2032 MB block is normally had. In
// the 32-bit program the same sweep may not get it (2 GB of address space, 3 GB with large
// addresses, minus what is already mapped); that path is the failed allocation, which the
// engine's tests and FailedAllocationTest.cpp take through every block, and the engine never
// forms a size of 2048 MB or more (SweepSizes).
#include <string>

#include "ReliabilityFixture.h"
#include "TextOutRecorder.h"
#include "WindowTestSupport.h"
#include "res/resource.h"
#include "ui/BenchView.h"

namespace {

class AddressSpace : public ReliabilityFixture
{
protected:
    void SetUp() override
    {
        ReliabilityFixture::SetUp();
        SetViewClientSize(640, 400);
    }
};

// 1024 and 2032 MB: the largest sizes in MB that stay below 2048 MB, in one step.
TEST_F(AddressSpace, SweepUpTo2032MegabytesMeasuresOrStopsAtTheMissingBlock)
{
    TextOutRecorder lines;
    const OkAnswer answer = AnswerWithOk(
        ID_TEST_VIRTUAL_MEMORY,
        {{IDC_START_MB, L"1024"}, {IDC_END_MB, L"2032"}, {IDC_STEP_MB, L"1008"}});
    ASSERT_EQ(answer.dialogs, 1);
    ASSERT_FALSE(answer.refused) << "both sizes lie below 2048 MB";

    const int measured = m_pView->m_nResults;
    const int megabytes[] = {1024, 2032};
    ASSERT_GE(measured, 0);
    ASSERT_LE(measured, 2);
    for (int i = 0; i < measured; ++i) {
        EXPECT_EQ(std::string(m_pView->m_results[i].m_szCaption)
                      .rfind(std::to_string(megabytes[i]) + " MB, ", 0), 0u);
        EXPECT_GT(m_pView->m_results[i].m_fRate, 0.0f);
        EXPECT_GE(lines.Find(L"Tesztelés " + std::to_wstring(megabytes[i]) + L" MB-tal..."), 0);
    }
    if (measured < 2) {
        // What it measured, and a line where the next size would have stood.
        const std::wstring failure =
            L"Nem sikerült " + std::to_wstring(megabytes[measured]) + L" MB memóriát foglalni.";
        const int at = lines.Find(failure);
        ASSERT_GE(at, 0);
        EXPECT_EQ(lines.Lines()[at].y, 30 * measured + 10);
    }
    EXPECT_EQ(m_pView->m_nMode, kModeVirtualMemory);

    // Alive and answering, and what it measured is on screen.
    Repaint();
    EXPECT_FALSE(PaintPending());
    EXPECT_EQ(TallestBarShown(), measured > 0);
    EXPECT_TRUE(AnswersHelp());
    RunSweep(1, 3, 1);
    EXPECT_EQ(m_pView->m_nResults, 3);
}

// More than 100 sizes (16 to 2032 in steps of 16 are 127), and sizes of 2048 MB or more: the
// dialog stays open with the texts as typed, Cancel leaves the last test's chart.
TEST_F(AddressSpace, DialogRefusesSweepsItCannotMeasure)
{
    RunSweep(1, 3, 1);
    ASSERT_EQ(m_pView->m_nResults, 3);
    const std::string caption = m_pView->m_results[2].m_szCaption;

    struct Typed { const wchar_t* start; const wchar_t* end; const wchar_t* step; };
    const Typed refused[] = {{L"16", L"2032", L"16"}, {L"1024", L"3072", L"1024"}};
    for (const Typed& typed : refused) {
        SCOPED_TRACE(std::wstring(typed.start) + L".." + typed.end + L" step " + typed.step);
        bool stayedOpen = false;
        std::wstring shownEnd;
        DialogDriver driver([&](HWND dialog) {
            SetItemText(dialog, IDC_START_MB, typed.start);
            SetItemText(dialog, IDC_END_MB, typed.end);
            SetItemText(dialog, IDC_STEP_MB, typed.step);
            ClickButton(dialog, IDOK);
            stayedOpen = ModalOpen();
            shownEnd = ItemText(dialog, IDC_END_MB);
            ClickButton(dialog, IDCANCEL);
        });
        Command(ID_TEST_VIRTUAL_MEMORY);
        EXPECT_EQ(driver.Count(), 1);  // no message box of any kind
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(shownEnd, typed.end);

        EXPECT_EQ(m_pView->m_nResults, 3);
        EXPECT_EQ(m_pView->m_nMode, kModeVirtualMemory);
        EXPECT_EQ(m_pView->m_results[2].m_szCaption, caption);
        Repaint();
        EXPECT_FALSE(PaintPending());
        EXPECT_TRUE(TallestBarShown());
        EXPECT_TRUE(AnswersHelp());
    }
}

}  // namespace
