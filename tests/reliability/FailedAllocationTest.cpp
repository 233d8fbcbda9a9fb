// Each allocation of each stage of each test failing in turn, through the real view: the
// test stops at that stage without touching a missing block, frees what it had, leaves a
// consistent table, says what happened, and the program goes on.
#include <functional>
#include <string>

#include "ReliabilityFixture.h"
#include "TextOutRecorder.h"
#include "WindowTestSupport.h"
#include "ui/BenchView.h"

namespace {

class FailedAllocation : public ReliabilityFixture
{
protected:
    void SetUp() override
    {
        ReliabilityFixture::SetUp();
        SetViewClientSize(640, 400);
    }

    // Fails allocation 'failAt' of the command that 'run' starts.
    void RunFailing(int failAt, const std::function<void()>& run)
    {
        if (!m_warmedUp) {
            // The command and the help box twice as they are, before the first count: Wine
            // keeps a few GDI handles and some heap from their first showings on.
            for (int i = 0; i < 2; ++i) {
                run();
                ASSERT_TRUE(AnswersHelp());
            }
            m_before = ResourceCount::Now();
            m_warmedUp = true;
        }
        FillTableWithLeftovers();
        m_pView->m_nResults = 77;  // a count that no test leaves behind
        // The system's clock and heap, except for allocation failAt of this command.
        m_services.ClearRecord();
        m_services.FailAllocation(failAt);
        m_lines.Clear();
        run();
        m_services.FailAllocation(-1);
    }

    // What every case must show: the allocation failed, every block had was freed, entries
    // below the count are complete and the rest untouched, the failure line was drawn at
    // (x, y) after the stage's first line, the mode is the test's and the program goes on.
    void ExpectStoppedCleanly(int measured, int mode, int x, int y, const std::wstring& line,
                              const std::wstring& stageLine)
    {
        EXPECT_EQ(m_services.failures, 1);
        EXPECT_EQ(m_services.Outstanding(), 0) << "a block was not freed";
        EXPECT_EQ(m_services.strayReleases, 0);
        EXPECT_EQ(m_pView->m_nResults, measured);
        for (int i = 0; i < kResultCapacity; ++i)
            EXPECT_TRUE(i < measured ? IsWritten(i) : IsLeftover(i)) << "entry " << i;
        EXPECT_EQ(m_pView->m_nMode, mode);

        ASSERT_TRUE(m_lines.Installed());
        const int at = m_lines.Find(line);
        ASSERT_GE(at, 0) << "no line saying what happened";
        EXPECT_EQ(m_lines.Count(line), 1);
        EXPECT_EQ(m_lines.Lines()[at].x, x);
        EXPECT_EQ(m_lines.Lines()[at].y, y);
        if (!stageLine.empty()) {
            const int stage = m_lines.Find(stageLine);
            EXPECT_TRUE(stage >= 0 && stage < at) << "the stage's first line comes first";
        }

        // The picture is the chart of what was measured, and the program answers.
        Repaint();
        EXPECT_FALSE(PaintPending());
        EXPECT_EQ(TallestBarShown(), measured > 0);
        EXPECT_TRUE(AnswersHelp());
        EXPECT_TRUE(SameResources(m_before, ResourceCount::Now()));
    }

    TextOutRecorder m_lines;
    bool m_warmedUp = false;
    ResourceCount m_before = {};
};

TEST_F(FailedAllocation, SweepStopsAtTheBlockItCannotHave)
{
    for (int failAt = 0; failAt < 4; ++failAt) {
        SCOPED_TRACE("allocation " + std::to_string(failAt));
        RunFailing(failAt, [this] { RunSweep(1, 4, 1); });  // 1 to 4 MB, one block each
        const std::wstring megabytes = std::to_wstring(failAt + 1);
        ExpectStoppedCleanly(failAt, kModeVirtualMemory, 10, 30 * failAt + 10,
                             L"Nem sikerült " + megabytes + L" MB memóriát foglalni.",
                             failAt == 0 ? L"" : L"Tesztelés " + std::to_wstring(failAt) + L" MB-tal...");
        if (failAt > 0) {
            EXPECT_EQ(std::string(m_pView->m_results[failAt - 1].m_szCaption).rfind(
                          std::to_string(failAt) + " MB, ", 0), 0u);
        }
    }
    // With the heap whole again the same sweep runs to its end.
    RunSweep(1, 4, 1);
    EXPECT_EQ(m_pView->m_nResults, 4);
}

TEST_F(FailedAllocation, CacheTestStopsAtTheStageWithoutBothBlocks)
{
    const wchar_t* const firstLines[] = {L"L1 cache használata...tesztelés...",
                                         L"L2 cache használata...tesztelés...",
                                         L"Központi memória használata...tesztelés..."};
    const wchar_t* const blockSizes[] = {L"8192", L"65536", L"2097152"};
    for (int failAt = 0; failAt < 6; ++failAt) {
        SCOPED_TRACE("allocation " + std::to_string(failAt));
        RunFailing(failAt, [this] { RunCache(16, 128); });  // three stages of two blocks
        const int stage = failAt / 2;
        // A stage whose blocks are missing writes no first line: the failure line takes its
        // place. The stage before it, if any, shows its own first line.
        ExpectStoppedCleanly(stage, kModeCache, 10, 10 + 40 * stage,
                             std::wstring(L"Nem sikerült két ") + blockSizes[stage] +
                                 L" bájtos blokkot foglalni.",
                             stage == 0 ? L"" : firstLines[stage - 1]);
        EXPECT_EQ(m_lines.Find(firstLines[stage]), -1);
    }
    RunCache(16, 128);
    EXPECT_EQ(m_pView->m_nResults, 3);
}

TEST_F(FailedAllocation, TransferWidthTestStopsAtTheStageWithoutBothBlocks)
{
    const wchar_t* const firstLines[] = {
        L"Tesztelés 8 bites adatokkal...", L"Tesztelés 16 bites adatokkal...",
        L"Tesztelés 32 bites adatokkal...", L"Tesztelés 64 bites(MMX) adatokkal..."};
    const wchar_t* const doneLines[] = {L"8 bites kész.", L"16 bites kész.", L"32 bites kész.",
                                        L"64 bites kész."};
    for (int failAt = 0; failAt < 8; ++failAt) {
        SCOPED_TRACE("allocation " + std::to_string(failAt));
        RunFailing(failAt, [this] { RunTransferWidth(true); });  // four stages of two blocks
        const int stage = failAt / 2;
        // The stage's first line, then the failure line where its second would stand.
        ExpectStoppedCleanly(stage, kModeTransferWidth, 10, 25 + 40 * stage,
                             L"Nem sikerült két 2097152 bájtos blokkot foglalni.",
                             firstLines[stage]);
        EXPECT_EQ(m_lines.Find(doneLines[stage]), -1);
    }
    RunTransferWidth(true);
    EXPECT_EQ(m_pView->m_nResults, 4);
}

}  // namespace
