// latency, loaded and c2c driven by FakeServices: their arithmetic on a scripted clock, where
// their blocks come from, and which processor each thread asks to be pinned to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/latency/CoreToCoreMatrix.h"
#include "engine/latency/LatencySweep.h"
#include "engine/latency/LoadedLatency.h"
#include "tests/support/FakeServices.h"

namespace {

// Records the processor each member asks for, and pins nothing: the threads may run anywhere.
class PinRecord
{
public:
    ThreadPinning Pin()
    {
        return [this](int processor) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_asked.push_back(processor);
            return true;
        };
    }
    std::vector<int> Sorted()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<int> asked = m_asked;
        std::sort(asked.begin(), asked.end());
        return asked;
    }

private:
    std::mutex m_mutex;
    std::vector<int> m_asked;
};

// Every member with fake services; the first 'stepped' read a precise clock that moves
// 'stepNs' a reading.
struct FakeTeam
{
    FakeTeam(int members, uint64_t stepNs, int stepped = 1)
    {
        for (int i = 0; i < members; ++i) {
            fakes.emplace_back(new FakeServices);
            if (i < stepped)
                fakes.back()->StepPreciseClock(stepNs);
            threads.services.push_back(fakes.back().get());
        }
        threads.pinTo = pins.Pin();
    }

    std::vector<std::unique_ptr<FakeServices>> fakes;
    PinRecord pins;
    LatencyThreads threads;
};

TEST(CoreToCoreOnFakesTest, OneWayIsHalfTheRoundTripTimedOnTheFromSide)
{
    // Each batch of 10 round trips lasts one step of 1000 ns on member 0's clock: 50 ns one way.
    FakeTeam team(2, 1000);
    team.threads.allowed = {3, 7};
    const CoreToCoreLatency latency = MeasureCoreToCore(3, 7, 4, 10, team.threads);
    ASSERT_TRUE(latency.measured) << latency.refusal;
    EXPECT_DOUBLE_EQ(latency.casNs.median, 50.0);
    EXPECT_DOUBLE_EQ(latency.storeNs.median, 50.0);
    EXPECT_EQ(latency.casNs.count, 4u);
    // Two reads a sample, two kernels, all on the timing side; the answering side reads none.
    EXPECT_EQ(team.fakes[0]->preciseReads, 16);
    EXPECT_EQ(team.fakes[1]->preciseReads, 0);
    // One team per kernel, one member on each processor.
    EXPECT_EQ(team.pins.Sorted(), (std::vector<int>{3, 3, 7, 7}));
}

TEST(CoreToCoreOnFakesTest, MatrixPinsEachPairToItsOwnProcessors)
{
    FakeTeam team(2, 1000);
    team.threads.allowed = {1, 4, 9};
    const CoreToCoreMatrix matrix = MeasureCoreToCoreMatrix({4, 9}, 2, 5, nullptr, team.threads);
    ASSERT_TRUE(matrix.measured) << matrix.refusal;
    EXPECT_DOUBLE_EQ(matrix.cells[0][1].casNs.median, 100.0);
    EXPECT_DOUBLE_EQ(matrix.cells[1][0].storeNs.median, 100.0);
    // Two ordered pairs, two kernels each, two members each.
    EXPECT_EQ(team.pins.Sorted(), (std::vector<int>{4, 4, 4, 4, 9, 9, 9, 9}));
}

TEST(CoreToCoreOnFakesTest, AThreadThatCannotBePinnedMeasuresNothing)
{
    FakeTeam team(2, 1000);
    team.threads.allowed = {0, 1};
    team.threads.pinTo = [](int processor) { return processor != 1; };
    const CoreToCoreLatency latency = MeasureCoreToCore(0, 1, 4, 10, team.threads);
    EXPECT_FALSE(latency.measured);
    EXPECT_FALSE(latency.threadsNotStarted);
    EXPECT_NE(latency.refusal.find("refused to pin"), std::string::npos) << latency.refusal;
    EXPECT_EQ(team.fakes[0]->preciseReads, 0);
}

TEST(LoadedOnFakesTest, BandwidthInMiBPerSecond)
{
    const struct
    {
        uint64_t bytes, ns;
        double mibs;
    } cases[] = {
        {1048576, 1000000000, 1.0},
        {3u << 20, 500000000, 6.0},
        {1000000, 1000000000, 1000000 / 1048576.0},
        {0, 1000, 0},
        {1048576, 0, 0},  // no time: no figure, not infinity
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(MiBPerSecond(c.bytes, c.ns), c.mibs) << c.bytes << " bytes in " << c.ns << " ns";
}

TEST(LoadedOnFakesTest, ChaseAndLoadOnTheirOwnProcessorsAndBlocks)
{
    FakeTeam team(3, 1000);
    team.threads.allowed = {2, 4, 6, 8};
    LoadedRequest request;
    request.kernel = WidestReadKernel(ReadProcessorFeatures());
    request.loadThreads = 2;
    request.delaysNs = {0, 2000};
    request.chaseBytes = 256u << 10;
    request.loadBytes = 128u << 10;
    request.rounds = 5;
    request.roundNs = 5e3;
    const LoadedLatency loaded = MeasureLoadedLatency(request, team.threads);
    ASSERT_TRUE(loaded.measured) << loaded.refusal;
    EXPECT_EQ(loaded.chaseProcessor, 2);
    EXPECT_EQ(loaded.loadProcessors, (std::vector<int>{4, 6}));
    EXPECT_EQ(team.pins.Sorted(), (std::vector<int>{2, 4, 6}));

    // The chase's block is its own, in small pages; each load thread maps its kernel's blocks.
    EXPECT_EQ(team.fakes[0]->smallPageMaps, 1);
    EXPECT_EQ(team.fakes[0]->largestMapped, request.chaseBytes);
    for (int member : {1, 2}) {
        EXPECT_EQ(team.fakes[static_cast<size_t>(member)]->maps, static_cast<int>(request.kernel->blocks));
        EXPECT_EQ(team.fakes[static_cast<size_t>(member)]->mapsHeld, 0);
    }
    EXPECT_EQ(team.fakes[0]->mapsHeld, 0);

    // Each window is the chase's rounds on its own clock: two reads a round and the end.
    const double windowMs = (2.0 * request.rounds + 1) * 1000 * 1e-6;
    ASSERT_EQ(loaded.steps.size(), 2u);
    EXPECT_EQ(loaded.idle.bytesMoved, 0u);
    for (const LoadedStep& step : loaded.steps) {
        EXPECT_DOUBLE_EQ(step.windowMs, windowMs);
        EXPECT_EQ(step.smallNs.count, 5u);
        EXPECT_DOUBLE_EQ(step.bandwidthMiBs, static_cast<double>(step.bytesMoved) / 1048576.0 / (windowMs * 1e-3));
    }
}

TEST(LatencySweepOnFakesTest, TimePerLoadAndMissesInFlightFromTheClock)
{
    // Every round lasts one step: a row's time per load is the step over its loads.
    FakeServices fake;
    fake.StepPreciseClock(1000);
    LatencySweepRequest request;
    request.sizesKB = {16, 32};
    request.chains = {1, 4};
    request.roundNs = 5000;
    request.rounds = 3;
    request.services = &fake;
    const LatencySweep sweep = RunLatencySweep(request);
    ASSERT_EQ(sweep.rows.size(), 4u);
    for (size_t i = 0; i < sweep.rows.size(); i += 2) {
        const LatencyRow& one = sweep.rows[i];
        const LatencyRow& four = sweep.rows[i + 1];
        ASSERT_EQ(one.chains, 1);
        ASSERT_EQ(four.chains, 4);
        EXPECT_DOUBLE_EQ(one.nsPerLoad, 1000.0 / static_cast<double>(one.loadsPerRound));
        EXPECT_DOUBLE_EQ(four.nsPerLoad, 1000.0 / static_cast<double>(four.loadsPerRound));
        EXPECT_DOUBLE_EQ(four.missesInFlight,
                         static_cast<double>(four.loadsPerRound) / static_cast<double>(one.loadsPerRound));
    }
    EXPECT_EQ(fake.smallPageMaps, 2);
    EXPECT_EQ(fake.mapsHeld, 0);
}

}  // namespace
