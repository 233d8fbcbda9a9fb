// The scan in huge pages: the chain walked again in a huge-page block of each size (only
// where the whole block was granted), and the levels read from the huge-page curve with the
// small-page steps it lacks called the TLB's reach.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/hierarchy/ScanLevels.h"
#include "engine/hierarchy/ScanRunner.h"
#include "tests/support/FakeServices.h"

namespace {

const MemoryRoom kPlenty = {uint64_t(1) << 40, uint64_t(1) << 40};

// Hands out a block of its own memory, as huge as 'grant' says for each size; nothing to
// give back to the system (no reservation).
struct StandInHugePages
{
    std::vector<unsigned char> memory = std::vector<unsigned char>(64 * 1024 + 64);
    std::vector<size_t> asked;
    bool (*grant)(size_t bytes) = [](size_t) { return true; };

    HugeBlockMapper Mapper()
    {
        return [this](size_t bytes) {
            asked.push_back(bytes);
            HugePageBlock block;
            block.base = memory.data();
            block.requestedBytes = bytes;
            block.mappedBytes = bytes;
            block.hugePageBytes = bytes;
            block.route = HugePageRoute::Transparent;
            if (grant(bytes))
                block.hugeBytes = bytes;
            else
                block.refusal = "stand-in refusal";
            return block;
        };
    }
};

ScanRequest Request(PageSizes pages, StandInHugePages& huge)
{
    ScanRequest request = {4, 16, 1, 2};
    request.pages = pages;
    request.mapHuge = huge.Mapper();
    return request;
}

TEST(ScanPagesTest, BothWalksTheChainAgainInAHugeBlockOfEachSize)
{
    FakeServices services;
    services.StepPreciseClock(25000000).WithRoom(kPlenty);
    StandInHugePages huge;
    const ScanReport report = RunScan(Request(PageSizes::Both, huge), services, nullptr);
    EXPECT_EQ(report.pagesRequested, "both");
    EXPECT_TRUE(report.hugeObtained);
    EXPECT_TRUE(report.warnings.empty());
    EXPECT_EQ(huge.asked, (std::vector<size_t>{4096, 8192, 16384}));
    ASSERT_EQ(report.points.size(), 3u);
    for (const ScanPoint& point : report.points) {
        EXPECT_EQ(point.loads.size(), 2u);
        EXPECT_EQ(point.hugeLoads, (std::vector<uint64_t>{16, 16}));
        EXPECT_EQ(point.hugeBytes, point.sizeKB * 1024u);
        EXPECT_DOUBLE_EQ(point.TlbNs(), 0.0);  // the scripted clock gives both the same time
    }
}

TEST(ScanPagesTest, HugeOnlyLeavesTheSmallPageChainOut)
{
    FakeServices services;
    services.StepPreciseClock(25000000).WithRoom(kPlenty);
    StandInHugePages huge;
    const ScanReport report = RunScan(Request(PageSizes::Huge, huge), services, nullptr);
    ASSERT_EQ(report.points.size(), 3u);
    for (const ScanPoint& point : report.points) {
        EXPECT_TRUE(point.loads.empty());
        EXPECT_TRUE(std::isnan(point.LatencyMedian()));
        EXPECT_FALSE(std::isnan(point.HugeLatencyMedian()));
        EXPECT_TRUE(std::isnan(point.TlbNs()));
        EXPECT_EQ(point.copyRepeats.size(), 2u);  // the copy runs in any case
    }
}

TEST(ScanPagesTest, ABlockNotWhollyInHugePagesIsNeverMeasuredAsHuge)
{
    FakeServices services;
    services.StepPreciseClock(25000000).WithRoom(kPlenty);
    StandInHugePages huge;
    huge.grant = [](size_t bytes) { return bytes < 8192; };
    const ScanReport report = RunScan(Request(PageSizes::Both, huge), services, nullptr);
    EXPECT_TRUE(report.hugeObtained);
    ASSERT_EQ(report.points.size(), 3u);
    EXPECT_EQ(report.points[0].hugeLoads.size(), 2u);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_TRUE(report.points[i].hugeLoads.empty());
        EXPECT_EQ(report.points[i].hugeBytes, 0u);
        EXPECT_TRUE(std::isnan(report.points[i].TlbNs()));
    }
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_EQ(report.warnings[0], "huge pages refused at 2 of 3 sizes (the first at 8 KB: "
                                  "stand-in refusal); those sizes have no huge-page latency");
}

// A point whose chain took 'smallNs' per load in small pages and 'hugeNs' in huge pages
// (0: not measured).
ScanPoint PointOf(uint32_t kb, double smallNs, double hugeNs)
{
    ScanPoint point;
    point.sizeKB = kb;
    point.copyRepeats = {1};
    point.copyNs = {1000000};
    if (smallNs > 0) {
        point.loads = {1000};
        point.chaseNs = {static_cast<uint64_t>(smallNs * 1000)};
    }
    if (hugeNs > 0) {
        point.hugeLoads = {1000};
        point.hugeChaseNs = {static_cast<uint64_t>(hugeNs * 1000)};
    }
    return point;
}

struct CurvePoint
{
    uint32_t kb;
    double small, huge;
};

// A scan of one point per doubling; without huge pages the huge-page latencies are left out.
ScanReport ScanOf(const std::vector<CurvePoint>& curve, bool withHuge)
{
    ScanReport report;
    report.stepsPerDoubling = 1;
    report.runs = 1;
    report.hugeObtained = withHuge;
    for (const CurvePoint& c : curve)
        report.points.push_back(PointOf(c.kb, c.small, withHuge ? c.huge : 0));
    return report;
}

// This machine's shape: small pages step after 512 KB (the TLB's reach), huge pages only
// after the 2048 KB L2.
ScanReport TlbShapedScan(bool withHuge)
{
    return ScanOf({{4, 1.5, 1.5},     {8, 1.5, 1.5},    {16, 1.5, 1.5},   {32, 1.5, 1.5},
                   {64, 5, 5},        {128, 5, 5},      {256, 5, 5},      {512, 5, 5},
                   {1024, 12, 5},     {2048, 12, 5.5},  {4096, 80, 60},   {8192, 85, 62},
                   {16384, 90, 64},   {32768, 95, 66},  {65536, 100, 68}},
                  withHuge);
}

const std::vector<CacheLevelInfo> kTwoLevels = {
    {1, CacheKind::Data, 32}, {2, CacheKind::Unified, 2048}};

TEST(ScanPagesTest, LevelsComeFromTheHugePageCurveAndTheOtherStepsAreTheTlbs)
{
    ScanReport report = TlbShapedScan(true);
    DescribeScanLevels(report, kTwoLevels, "CPUID");
    ASSERT_EQ(report.levels.size(), 2u);
    EXPECT_EQ(report.levels[0].measuredKB, 32u);
    EXPECT_EQ(report.levels[1].measuredKB, 2048u);
    EXPECT_EQ(report.tlbReachKB, (std::vector<uint32_t>{512}));
    EXPECT_TRUE(report.warnings.empty());
    EXPECT_NE(report.levelsNote.find("huge-page curve"), std::string::npos);
    EXPECT_NE(report.levelsNote.find("512 KB are the TLB's reach"), std::string::npos);
}

TEST(ScanPagesTest, ASmallPageStepWithinADoublingOfACacheLevelIsThatLevelNotTheTlbs)
{
    // Small pages leave L2 a doubling early (its sets fill unevenly); the step at 1024 KB is
    // L2's, half the 2048 KB the huge-page curve shows.
    ScanReport report = ScanOf({{4, 1.5, 1.5},     {8, 1.5, 1.5},    {16, 1.5, 1.5},   {32, 1.5, 1.5},
                                {64, 5, 5},        {128, 5, 5},      {256, 5, 5},      {512, 5, 5},
                                {1024, 5, 5},      {2048, 80, 5.5},  {4096, 80, 60},   {8192, 85, 62},
                                {16384, 90, 64},   {32768, 95, 66},  {65536, 100, 68}},
                               true);
    DescribeScanLevels(report, kTwoLevels, "CPUID");
    ASSERT_EQ(report.levels.size(), 2u);
    EXPECT_EQ(report.levels[1].measuredKB, 2048u);
    EXPECT_TRUE(report.tlbReachKB.empty());
    EXPECT_NE(report.levelsNote.find("the small-page curve has no step that it lacks"), std::string::npos)
        << report.levelsNote;
}

TEST(ScanPagesTest, WithoutHugePagesTheLevelsMayBeTlbSteps)
{
    ScanReport report = TlbShapedScan(false);
    DescribeScanLevels(report, kTwoLevels, "CPUID");
    ASSERT_EQ(report.levels.size(), 2u);
    // The TLB's step near no reported cache is no level, but said; L2 is the step near it.
    EXPECT_EQ(report.levels[1].measuredKB, 2048u);
    EXPECT_EQ(report.warnings, (std::vector<std::string>{
                                   "the latency curve: the step at 512 KB matches no reported cache (the "
                                   "nearest above: L2 (2048 KB)): noise, not a cache level"}));
    EXPECT_TRUE(report.tlbReachKB.empty());
    EXPECT_NE(report.levelsNote.find("may be the TLB's reach"), std::string::npos);
}

}  // namespace
