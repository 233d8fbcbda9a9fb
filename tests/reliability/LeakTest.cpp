// Nothing accumulates: GDI objects and handles, device contexts, windows and private memory
// are where they were after a thousand repaints and after fifty test runs.
#include <cstdio>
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
            for (int i = 0; i < kResultCapacity; ++i) {
                CResultEntry& entry = m_pView->m_results[i];
                entry.m_fRate = 100.0f + 37.0f * static_cast<float>(i % 13);
                std::snprintf(entry.m_szCaption, sizeof entry.m_szCaption, "%d MB, 3 ms", i + 1);
                std::snprintf(entry.m_szRate, sizeof entry.m_szRate, "%f MB/s", entry.m_fRate);
            }
            m_pView->m_nResults = kResultCapacity;
            m_pView->m_nMode = kModeVirtualMemory;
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
