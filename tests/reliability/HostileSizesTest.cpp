// Client sizes that the chart's and the title screen's formulas find hard (0, 1, below 10 and
// 55 pixels, 30000 pixels) in every mode, a hundred bars and rates no test produces: every
// repaint completes, draws nothing without a client area, and leaves nothing behind.
#include <initializer_list>
#include <limits>
#include <string>

#include "ReliabilityFixture.h"
#include "TextOutRecorder.h"
#include "ui/BenchView.h"

namespace {

const int kSizes[] = {0, 1, 9, 10, 54, 55, 30000};

class HostileSizes : public ReliabilityFixture
{
protected:
    void SetUp() override
    {
        ReliabilityFixture::SetUp();
        SetViewClientSize(640, 400);
    }

    // Runs 'paints' twice and compares what the process holds before and after the second
    // time: the first fills Wine's caches (fonts and glyphs of every size, DC state).
    template <typename Paints>
    void TwiceWithoutLeaks(Paints paints)
    {
        paints();
        SizeViewClient(640, 400);
        const ResourceCount before = ResourceCount::Now();
        paints();
        SizeViewClient(640, 400);
        EXPECT_TRUE(SameResources(before, ResourceCount::Now()));
    }

    // Paints at this size twice, once for an invalidated view and once for a WM_PAINT sent
    // straight to it (with nothing invalid, as an empty client area has nothing to
    // invalidate): the paint ends, the update region is valid, and texts were drawn exactly
    // when there is a client area to draw in.
    void PaintAt(int cx, int cy)
    {
        SCOPED_TRACE(std::to_string(cx) + " x " + std::to_string(cy));
        SizeViewClient(cx, cy);
        TextOutRecorder texts;
        Repaint();
        EXPECT_FALSE(PaintPending());
        ::SendMessageW(m_pView->GetSafeHwnd(), WM_PAINT, 0, 0);
        EXPECT_FALSE(PaintPending());
        EXPECT_EQ(texts.Lines().empty(), cx == 0 || cy == 0);
    }
};

TEST_F(HostileSizes, EveryModeAtEverySize)
{
    TwiceWithoutLeaks([this] {
        for (int mode : {kModeTitle, kModeVirtualMemory, kModeCache, kModeTransferWidth}) {
            SCOPED_TRACE("mode " + std::to_string(mode));
            SetTable(mode, {120.5f, 80.25f, 40.0f});
            for (int cx : kSizes)
                for (int cy : kSizes)
                    PaintAt(cx, cy);
        }
    });
}

TEST_F(HostileSizes, AHundredBarsAtEverySize)
{
    SetHundredBars(kModeVirtualMemory, {120.5f, 3000.0f, 100000.0f, 16.0f});
    TwiceWithoutLeaks([this] {
        for (int cx : kSizes)
            for (int cy : kSizes)
                PaintAt(cx, cy);
    });
    Repaint();
    EXPECT_TRUE(TallestBarShown());
}

// Rates that no test stores (NaN, infinities, negative, the largest float, 2^32): the chart
// is drawn all the same, with a bounded number of labels.
TEST_F(HostileSizes, RatesNoTestProducesAtLargeAndTinySizes)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::initializer_list<float> tables[] = {
        {nan, 120.5f, -inf, 0.0f},
        {inf, 40.0f},
        {std::numeric_limits<float>::max(), 1.0f, -1.0f},
        {4294967296.0f, 1e-30f},
        {-5.0f, 0.0f},
        {0.0f},
    };
    TwiceWithoutLeaks([&] {
        for (const auto& rates : tables) {
            SetHundredBars(kModeCache, rates);
            for (int cx : {1, 640, 30000})
                for (int cy : {1, 400, 30000})
                    PaintAt(cx, cy);
        }
    });
}

// The test commands themselves clear the client area and draw their lines and chart at
// these sizes too.
TEST_F(HostileSizes, TestsRunAtHostileSizes)
{
    TwiceWithoutLeaks([this] {
        for (int size : {0, 1, 9, 55, 30000}) {
            SCOPED_TRACE("size " + std::to_string(size));
            SizeViewClient(size, size);
            RunSweep(1, 2, 1);
            EXPECT_EQ(m_pView->m_nResults, 2);
            RunCache(16, 128);
            EXPECT_EQ(m_pView->m_nResults, 3);
            RunTransferWidth(false);
            EXPECT_EQ(m_pView->m_nResults, 3);
            EXPECT_EQ(m_pView->m_nMode, kModeTransferWidth);
            EXPECT_TRUE(AnswersHelp());
        }
    });
    Repaint();
    EXPECT_TRUE(TallestBarShown());
}

}  // namespace
