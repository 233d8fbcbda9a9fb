// The scan's parts that measure: the size grid, the random chain and the loop
// that follows it, the timing that repeats until a call lasts long enough, and the runner over
// scripted services (clock, blocks, memory room).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/hierarchy/LatencyChain.h"
#include "engine/hierarchy/ScanReport.h"
#include "engine/hierarchy/ScanRunner.h"
#include "engine/hierarchy/ScanSizes.h"
#include "engine/hierarchy/ScanTiming.h"
#include "engine/program/MeasurementPlan.h"
#include "tests/support/FakeServices.h"

namespace {

TEST(ScanSizesTest, GridFromToInStepsPerDoubling)
{
    const struct
    {
        int from, to, steps;
        std::vector<uint32_t> sizes;
    } cases[] = {
        {4, 64, 1, {4, 8, 16, 32, 64}},
        {4, 63, 1, {4, 8, 16, 32}},
        {4, 32, 4, {4, 5, 6, 7, 8, 10, 11, 13, 16, 19, 23, 27, 32}},
        {1, 4, 16, {1, 2, 3, 4}},  // neighbours that round to the same KB appear once
        {3, 3, 4, {3}},
        {100, 150, 2, {100, 141}},
        {1048576, 2097152, 1, {1048576, 2097152}},
        {0, 8, 1, {}},
        {8, 4, 1, {}},
        {4, 8, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScanSizesKB(c.from, c.to, c.steps), c.sizes)
            << c.from << ".." << c.to << " in " << c.steps;
}

TEST(ScanSizesTest, DefaultScanLandsOnEveryPowerOfTwo)
{
    const std::vector<uint32_t> sizes = ScanSizesKB(4, 524288, 4);
    EXPECT_EQ(sizes.size(), 69u);
    EXPECT_EQ(sizes.back(), 524288u);
    for (size_t i = 0; i < sizes.size(); i += 4)
        EXPECT_EQ(sizes[i], 4u << (i / 4));
}

// The copy counts megabytes as the cache test does: its L1 stage of 16 KB is two 8 KB blocks
// in 10000 repeats.
TEST(ScanReportTest, CopyMegabytesAreCountedAsTheProgramCountsThem)
{
    const MeasurementPlan cache = PlanCacheTest(16, 128);
    EXPECT_DOUBLE_EQ(ScanCopyMegabytes(8, cache.stages[0].repeats), cache.stages[0].megabytes);
    EXPECT_DOUBLE_EQ(ScanCopyMegabytes(64, cache.stages[1].repeats), cache.stages[1].megabytes);
    ScanPoint point;
    point.sizeKB = 256;
    point.copyRepeats = {1000, 2000};
    point.copyNs = {50000000, 0};
    point.loads = {1600, 0};
    point.chaseNs = {8000, 5};
    // 1000 × 4 × 256 KB = 1000 MB in 50 ms.
    ASSERT_EQ(point.CopyRates().size(), 2u);
    EXPECT_DOUBLE_EQ(point.CopyRates()[0], 20000.0);
    EXPECT_TRUE(std::isnan(point.CopyRates()[1]));
    EXPECT_DOUBLE_EQ(point.Latencies()[0], 5.0);
    EXPECT_TRUE(std::isnan(point.Latencies()[1]));
    EXPECT_DOUBLE_EQ(point.CopyMedian(), 20000.0);  // NaNs are left out
}

// A block of 'lines' lines, aligned for the chain.
struct ChainBlock
{
    explicit ChainBlock(size_t lines) : words(lines * kChainLineBytes / sizeof(size_t) + 8, 0) {}
    void* Start() { return words.data(); }
    std::vector<size_t> words;
};

size_t LineOf(void* block, void* address)
{
    return (static_cast<char*>(address) - static_cast<char*>(block)) / kChainLineBytes;
}

TEST(LatencyChainTest, OneCycleThroughEveryLineOnce)
{
    for (size_t lines : {2u, 3u, 16u, 1000u, 4096u}) {
        ChainBlock block(lines);
        void* start = LinkRandomCycle(block.Start(), lines * kChainLineBytes, 7);
        ASSERT_EQ(start, block.Start());
        std::set<size_t> seen;
        void* at = start;
        for (size_t i = 0; i < lines; ++i) {
            const size_t line = LineOf(block.Start(), at);
            ASSERT_LT(line, lines);
            EXPECT_TRUE(seen.insert(line).second) << "line " << line << " twice in " << lines;
            at = *static_cast<void**>(at);
        }
        EXPECT_EQ(at, start) << "the cycle of " << lines << " lines does not close";
        // Nothing beyond the block was written.
        for (size_t w = lines * kChainLineBytes / sizeof(size_t); w < block.words.size(); ++w)
            EXPECT_EQ(block.words[w], 0u);
    }
}

TEST(LatencyChainTest, SeedDecidesTheOrder)
{
    const size_t lines = 256;
    auto order = [&](uint64_t seed) {
        ChainBlock block(lines);
        void* at = LinkRandomCycle(block.Start(), lines * kChainLineBytes, seed);
        std::vector<size_t> visited;
        for (size_t i = 0; i < lines; ++i, at = *static_cast<void**>(at))
            visited.push_back(LineOf(block.Start(), at));
        return visited;
    };
    EXPECT_EQ(order(1), order(1));
    EXPECT_NE(order(1), order(2));
    // Random, not the next line each time: a prefetcher must not be able to follow it.
    const std::vector<size_t> visited = order(3);
    int adjacent = 0;
    for (size_t i = 1; i < visited.size(); ++i)
        adjacent += visited[i] == visited[i - 1] + 1;
    EXPECT_LT(adjacent, 10);
}

TEST(LatencyChainTest, FollowChainMakesSixteenLoadsAGroup)
{
    const size_t lines = 37;  // a cycle longer than a group and prime to 16
    ChainBlock block(lines);
    void* start = LinkRandomCycle(block.Start(), lines * kChainLineBytes, 11);
    for (size_t groups : {0u, 1u, 2u, 5u}) {
        void* expected = start;
        for (size_t i = 0; i < groups * kChainLoadsPerGroup; ++i)
            expected = *static_cast<void**>(expected);
        EXPECT_EQ(FollowChain(start, groups), expected) << groups << " groups";
    }
}

// A kernel that pretends: each unit of work costs 'nsPerUnit'.
struct PretendWork
{
    std::vector<uint64_t> counts;
    uint64_t nsPerUnit;
    uint64_t operator()(uint64_t count)
    {
        counts.push_back(count);
        return count * nsPerUnit;
    }
};

TEST(ScanTimingTest, GrowsTheCountUntilOneCallLastsTheMinimum)
{
    const struct
    {
        uint64_t nsPerUnit, first, maximum;
        std::vector<uint64_t> counts;
    } cases[] = {
        // 1 ns a unit: x1000 while far below, then aimed 30 % beyond 20 ms.
        {1, 1, 1u << 30, {1, 1001, 1001001, 26000001}},
        // Long from the start: the first call is the measurement.
        {30000000, 1, 1000, {1}},
        // Close below: at least doubled.
        {19000000, 1, 1000, {1, 3}},
        // The maximum ends the growth even below the minimum.
        {1, 1, 5000, {1, 1001, 5000}},
    };
    for (const auto& c : cases) {
        PretendWork work{{}, c.nsPerUnit};
        const TimedCall call = RepeatUntilLongEnough(work, c.first, 20000000, c.maximum);
        EXPECT_EQ(work.counts, c.counts) << c.nsPerUnit;
        EXPECT_EQ(call.count, c.counts.back());
        EXPECT_EQ(call.ns, c.counts.back() * c.nsPerUnit);
    }
}

// Scripted services: the precise clock moves 25 ms a reading, so every first call counts;
// the first 'failFirstMaps' mappings fail; the memory room is set by the test.
void ScriptScan(FakeServices& services, int failFirstMaps, MemoryRoom room)
{
    services.StepPreciseClock(25000000).FailFirstMaps(failFirstMaps).WithRoom(room);
}

const MemoryRoom kPlenty = {uint64_t(1) << 40, uint64_t(1) << 40};

TEST(ScanRunnerTest, MeasuresEverySizeEveryRun)
{
    FakeServices services;
    ScriptScan(services, 0, kPlenty);
    std::vector<uint32_t> progress;
    const ScanReport report = RunScan({4, 16, 2, 3}, services, [&](const ScanReport& soFar) {
        progress.push_back(soFar.points.back().sizeKB);
    });
    EXPECT_TRUE(report.complete);
    EXPECT_TRUE(report.warnings.empty());
    EXPECT_EQ(progress, (std::vector<uint32_t>{4, 6, 8, 11, 16}));
    ASSERT_EQ(report.points.size(), 5u);
    EXPECT_EQ(report.runs, 3);
    // Two blocks of the top size, once, each with a page after it.
    EXPECT_EQ(services.largestMapped, 16u * 1024 + 4096);
    EXPECT_EQ(services.maps, 2);
    for (const ScanPoint& point : report.points) {
        EXPECT_EQ(point.copyRepeats, (std::vector<uint64_t>{1, 1, 1}));
        EXPECT_EQ(point.copyNs, (std::vector<uint64_t>{25000000, 25000000, 25000000}));
        EXPECT_EQ(point.loads, (std::vector<uint64_t>{16, 16, 16}));
        EXPECT_DOUBLE_EQ(point.LatencyMedian(), 25000000.0 / 16);
    }
}

TEST(ScanRunnerTest, LowersTheTopToWhatMemoryAllows)
{
    const struct
    {
        int failing;
        MemoryRoom room;
        uint32_t top;
        const char* warning;  // part of it; "" for none
    } cases[] = {
        // Two blocks of 64 KB need 128 KB: in half the room.
        {0, {256 * 1024, 0}, 64, ""},
        {0, {256 * 1024 - 1, 0}, 32, "--to lowered from 64 KB to 32 KB: two blocks of the next size would not fit"},
        {0, {0, 200 * 1024}, 32, "would not fit in half of the memory available"},
        {0, {0, 0}, 64, ""},  // nothing known: no limit
        // The room looked enough, the blocks could not be had: the next size down.
        {1, kPlenty, 32, "two blocks of the next size could not be allocated"},
        {2, kPlenty, 16, "to 16 KB"},
    };
    for (const auto& c : cases) {
        FakeServices services;
    ScriptScan(services, c.failing, c.room);
        const ScanReport report = RunScan({16, 64, 1, 1}, services, nullptr);
        ASSERT_TRUE(report.complete);
        ASSERT_FALSE(report.points.empty());
        EXPECT_EQ(report.points.back().sizeKB, c.top);
        if (c.warning[0] == '\0') {
            EXPECT_TRUE(report.warnings.empty());
        } else {
            ASSERT_EQ(report.warnings.size(), 1u);
            EXPECT_NE(report.warnings[0].find(c.warning), std::string::npos) << report.warnings[0];
        }
        EXPECT_EQ(report.toKB, 64);  // the parameter stays as asked
    }
}

// With two threads each maps its own two blocks and copies at the same time; the copy's rate
// is both threads' megabytes over the slowest one's own time, the span and skew beside it, the
// latency one chain in the first thread.
TEST(ScanRunnerTest, TwoThreadsCopyTogetherAndTheFirstWalksTheChain)
{
    FakeServices first;
    ScriptScan(first, 0, kPlenty);
    FakeServices second;
    ScriptScan(second, 0, kPlenty);
    std::mutex mutex;
    std::vector<int> pinned;
    const ThreadPinning pin = [&](int index) {
        std::lock_guard<std::mutex> lock(mutex);
        pinned.push_back(index);
        return true;
    };
    const ScanReport report = RunScan({4, 8, 1, 2}, {&first, &second}, pin, nullptr);
    ASSERT_TRUE(report.complete);
    EXPECT_EQ(report.threads, 2);
    // The second size's starts lie four steps apart: one warning for the scan.
    EXPECT_EQ(report.warnings,
              std::vector<std::string>{
                  "the 2 threads of the copy started more than 5% of the slowest thread's time "
                  "apart at 1 of 2 sizes (the most at 8 KB: 100.0 ms apart, 400% of 25.00 ms): their "
                  "totals count the threads as running at once, which they did not throughout"});
    std::sort(pinned.begin(), pinned.end());
    EXPECT_EQ(pinned, (std::vector<int>{0, 1}));
    EXPECT_EQ(first.maps, 2);
    EXPECT_EQ(second.maps, 2);
    ASSERT_EQ(report.points.size(), 2u);
    // Each thread's clock moves 25 ms a reading: every copy lasts one step in its thread.
    // At the first size both clocks stand at the same reading, so the span is one step; the
    // first thread's clock then runs four readings (its chain walks) ahead, and at the second
    // size the span goes from the second thread's start to the first one's end: five steps.
    // The total is over the one step each thread took, never over the span.
    const uint64_t spans[] = {25000000, 125000000};
    const uint64_t skews[] = {0, 100000000};
    for (size_t i = 0; i < 2; ++i) {
        const ScanPoint& point = report.points[i];
        EXPECT_EQ(point.copyNs, std::vector<uint64_t>(2, 25000000));
        EXPECT_EQ(point.copySpanNs, std::vector<uint64_t>(2, spans[i]));
        EXPECT_EQ(point.copySkewNs, std::vector<uint64_t>(2, skews[i]));
        ASSERT_EQ(point.threadCopyNs.size(), 2u);
        EXPECT_EQ(point.threadCopyNs[0], (std::vector<uint64_t>{25000000, 25000000}));
        EXPECT_EQ(point.threadCopyNs[1], (std::vector<uint64_t>{25000000, 25000000}));
        EXPECT_DOUBLE_EQ(point.CopyRates()[0], 2 * ScanCopyMegabytes(point.sizeKB, 1) / 0.025);
        EXPECT_DOUBLE_EQ(point.ThreadCopyRates(1)[0], ScanCopyMegabytes(point.sizeKB, 1) / 0.025);
        EXPECT_EQ(point.loads, (std::vector<uint64_t>{16, 16}));
    }

    // Four blocks must fit in half the room: three are too many.
    FakeServices small;
    ScriptScan(small, 0, {3 * 8 * 1024 * 2, 0});
    FakeServices other;
    ScriptScan(other, 0, kPlenty);
    const ScanReport lowered = RunScan({4, 8, 1, 1}, {&small, &other}, nullptr, nullptr);
    ASSERT_EQ(lowered.points.size(), 1u);
    ASSERT_EQ(lowered.warnings.size(), 1u);
    EXPECT_NE(lowered.warnings[0].find("two blocks a thread of the next size would not fit"),
              std::string::npos)
        << lowered.warnings[0];

    // A thread that gets no blocks: the next size down, then nothing.
    FakeServices refusing;
    ScriptScan(refusing, 1000, kPlenty);
    FakeServices willing;
    ScriptScan(willing, 0, kPlenty);
    const ScanReport none = RunScan({4, 8, 1, 1}, {&willing, &refusing}, nullptr, nullptr);
    EXPECT_FALSE(none.complete);
    EXPECT_EQ(willing.mapsHeld, 0);
}

// What each pass of the recording kernel below was handed.
struct KernelPass
{
    KernelBlocks blocks;
    size_t bytes;
};
std::vector<KernelPass> g_kernelPasses;

void RecordPass(const KernelBlocks& blocks, size_t bytes, uint32_t)
{
    g_kernelPasses.push_back({blocks, bytes});
}

bool Apart(const void* a, const void* b, size_t bytes)
{
    const uintptr_t x = reinterpret_cast<uintptr_t>(a);
    const uintptr_t y = reinterpret_cast<uintptr_t>(b);
    return x + bytes <= y || y + bytes <= x;
}

// A triad reads two blocks and writes a third, each of its own: were both sources one block,
// every second load would hit a line just loaded and the figure would count bytes never moved.
TEST(ScanRunnerTest, ATriadReadsTwoBlocksAndWritesAThirdEachItsOwn)
{
    const KernelRow triad = {"triad-fake", KernelKind::Triad, 64, InstructionSet::General64, 64, 3,
                             2.0, 1.0, 1.0, false, RecordPass};
    const KernelRow copy = {"copy-fake", KernelKind::Copy, 64, InstructionSet::General64, 64, 2,
                            1.0, 1.0, 1.0, false, RecordPass};
    const struct
    {
        const KernelRow* row;
        int maps;
        bool scaledApart;  // the triad's c a block of its own
    } cases[] = {{&triad, 3, true}, {&copy, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row->name);
        g_kernelPasses.clear();
        FakeServices services;
        ScriptScan(services, 0, kPlenty);
        ScanRequest request = {4, 16, 1, 1};
        request.kernel = c.row;
        const ScanReport report = RunScan(request, services, nullptr);
        ASSERT_TRUE(report.complete);
        EXPECT_EQ(services.maps, c.maps);
        ASSERT_FALSE(g_kernelPasses.empty());
        for (const KernelPass& pass : g_kernelPasses) {
            EXPECT_TRUE(Apart(pass.blocks.target, pass.blocks.source, pass.bytes));
            if (c.scaledApart) {
                EXPECT_TRUE(Apart(pass.blocks.target, pass.blocks.scaled, pass.bytes));
                EXPECT_TRUE(Apart(pass.blocks.source, pass.blocks.scaled, pass.bytes));
            }
        }
        EXPECT_EQ(g_kernelPasses.back().bytes, 16u * 1024);
        EXPECT_DOUBLE_EQ(report.points.back().kernelBytesPerRepeat,
                         16.0 * 1024 * (c.row->bytesRead + c.row->bytesWritten));
    }

    // The room must hold three blocks a size: two of 64 KB fit, three do not.
    FakeServices services;
    ScriptScan(services, 0, {2 * 3 * 64 * 1024 - 1, 0});
    ScanRequest request = {16, 64, 1, 1};
    request.kernel = &triad;
    const ScanReport lowered = RunScan(request, services, nullptr);
    ASSERT_FALSE(lowered.points.empty());
    EXPECT_EQ(lowered.points.back().sizeKB, 32u);
    ASSERT_EQ(lowered.warnings.size(), 1u);
    EXPECT_NE(lowered.warnings[0].find("three blocks of the next size would not fit"),
              std::string::npos)
        << lowered.warnings[0];
}

TEST(ScanRunnerTest, NoMemoryAtAllMeasuresNothing)
{
    FakeServices noBlocks;
    ScriptScan(noBlocks, 1000, kPlenty);
    const ScanReport report = RunScan({16, 64, 1, 1}, noBlocks, nullptr);
    EXPECT_FALSE(report.complete);
    EXPECT_TRUE(report.points.empty());
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_NE(report.warnings[0].find("two blocks of 16 KB could not be allocated"), std::string::npos);

    FakeServices noRoom;
    ScriptScan(noRoom, 0, {1024, 0});
    EXPECT_FALSE(RunScan({16, 64, 1, 1}, noRoom, nullptr).complete);
    EXPECT_EQ(noRoom.maps, 0);
}

}  // namespace
