// Nothing accumulates: GDI objects and handles, device contexts, windows and private memory
// are where they were after a thousand repaints and after fifty test runs.
#include <iostream>

#include "ReliabilityFixture.h"
#include "ui/BenchView.h"

namespace {

class Leaks : public ReliabilityFixture
{
protected:
    void SetUp() override
    {
        ReliabilityFixture::SetUp();
        SetViewClientSize(640, 400);
    }

    // The three pictures a repaint can show: the title screen, a chart of three bars, the
    // chart of a sweep of a hundred sizes.
    void ShowPicture(int picture)
    {
        if (picture == 0) {
            SetTable(kModeTitle, {120.5f, 80.25f, 40.0f});
        } else if (picture == 1) {
            SetTable(kModeCache, {120.5f, 80.25f, 40.0f});
        } else {
            // 100 MB/s and up in steps of 37, thirteen rates in turn.
            SetHundredBars(kModeVirtualMemory, {100.0f, 137.0f, 174.0f, 211.0f, 248.0f, 285.0f,
                                                322.0f, 359.0f, 396.0f, 433.0f, 470.0f, 507.0f,
                                                544.0f});
        }
    }

    static void Report(const char* what, const ResourceCount& before, const ResourceCount& after)
    {
        std::cout << what << "\n  before: " << before << "\n  after:  " << after << std::endl;
    }
};

TEST_F(Leaks, AThousandRepaintsKeepEverythingLevel)
{
    // Wine fills its font, glyph and surface caches on the first paints of each picture.
    for (int picture = 0; picture < 3; ++picture) {
        ShowPicture(picture);
        for (int i = 0; i < 20; ++i)
            Repaint();
    }
    const ResourceCount before = ResourceCount::Now();
    for (int i = 0; i < 1000; ++i) {
        ShowPicture(i % 3);
        Repaint();
        ASSERT_FALSE(PaintPending()) << "repaint " << i;
    }
    const ResourceCount after = ResourceCount::Now();
    Report("1000 repaints", before, after);
    EXPECT_TRUE(SameResources(before, after));
}

TEST_F(Leaks, FiftyTestRunsKeepEverythingLevel)
{
    // Each command twice first: Wine keeps a few GDI handles of its own (icons, dialog
    // resources) from the first and second showing of a dialog or box on.
    for (int i = 0; i < 2; ++i) {
        RunSweep(1, 3, 1);
        RunCache(16, 128);
        RunTransferWidth(i == 0);
        ASSERT_TRUE(AnswersHelp());
    }

    const ResourceCount before = ResourceCount::Now();
    for (int run = 0; run < 50; ++run) {
        switch (run % 3) {
        case 0:
            RunSweep(1, 3, 1);
            ASSERT_EQ(m_pView->m_nResults, 3);
            break;
        case 1:
            RunCache(16, 128);
            ASSERT_EQ(m_pView->m_nResults, 3);
            break;
        default:
            RunTransferWidth(run % 2 == 0);
            ASSERT_EQ(m_pView->m_nResults, run % 2 == 0 ? 4 : 3);
            break;
        }
    }
    const ResourceCount after = ResourceCount::Now();
    Report("50 test runs", before, after);
    EXPECT_TRUE(SameResources(before, after));
    EXPECT_TRUE(AnswersHelp());
}

}  // namespace
