// The node-to-node matrix through fake services: memory whose speed depends on its node, the
// ratios over each row's local cell, one node alone, and memory the system did not bind;
// then the system's own binding and check on this machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "engine/bandwidth_run/BandwidthRunner.h"
#include "engine/latency/ChainKernels.h"
#include "engine/numa/NodeMemory.h"
#include "engine/numa/NumaMatrix.h"
#include "tests/support/FakeServices.h"

namespace {

const uint64_t kMinLoads = 4096;
const uint64_t kWorkingSet = 64 * 1024;
const double kMiB = 1024.0 * 1024.0;

// Two members' fake services, each precise reading stepping by its memory's node.
struct Fakes
{
    explicit Fakes(std::vector<uint64_t> stepNsByNode)
    {
        for (auto& fake : fakes) {
            fake.reset(new FakeServices);
            fake->StepPreciseClockByNode(stepNsByNode);
            threads.services.push_back(fake.get());
        }
        threads.pinTo = [this](int processor) {
            std::lock_guard<std::mutex> lock(mutex);
            pinned.insert(processor);
            return true;
        };
    }

    std::unique_ptr<FakeServices> fakes[2];
    NumaThreads threads;
    std::mutex mutex;
    std::set<int> pinned;
};

NumaPlan PlanFor(std::vector<int> nodes, std::vector<std::vector<int>> processors)
{
    NumaPlan plan;
    plan.nodes = nodes;
    plan.processors = processors;
    plan.latencyBytes = 256 * 1024;
    plan.latencyMinLoads = kMinLoads;
    plan.latencyRounds = 3;
    plan.kernel = FindKernel("read-32");
    plan.bandwidthBytes = kWorkingSet;
    plan.bandwidthMinimumNs = 1;  // the first call counts: a fake bracket lasts one step
    return plan;
}

// The chain's ns per load when a round of it lasts 'stepNs'.
double LatencyFor(uint64_t stepNs)
{
    const uint64_t perTurn = static_cast<uint64_t>(ChainKernelFor(1)->stepsPerTurn);
    const uint64_t loads = (kMinLoads + perTurn - 1) / perTurn * perTurn;
    return static_cast<double>(stepNs) / static_cast<double>(loads);
}

// What 'threads' read in one pass of the fake bracket of 'stepNs', in MiB/s.
double ReadRateFor(uint64_t stepNs, int threads)
{
    const double bytes = static_cast<double>(BlockBytesFor(*FindKernel("read-32"), kWorkingSet, threads)) * threads;
    return bytes / kMiB / (static_cast<double>(stepNs) / 1e9);
}

TEST(NumaMatrixTest, EachCellIsItsMemorysSpeedAndRatiosAreOverTheRowsLocalCell)
{
    // Node 0's memory takes 100 ns a step, node 1's 300: rows alike, columns apart.
    Fakes fakes({100, 300});
    std::vector<std::pair<size_t, size_t>> done;
    const NumaMatrix matrix = MeasureNumaMatrix(PlanFor({0, 1}, {{0, 1}, {4, 5}}), fakes.threads,
                                                [&](size_t row, size_t column) { done.emplace_back(row, column); });
    ASSERT_TRUE(matrix.measured) << matrix.refusal;
    ASSERT_EQ(matrix.cells.size(), 2u);
    // Each cell once, when measured: the progress's steps.
    EXPECT_EQ(done, (std::vector<std::pair<size_t, size_t>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    const uint64_t steps[] = {100, 300};
    for (size_t row = 0; row < 2; ++row)
        for (size_t column = 0; column < 2; ++column) {
            const NumaCell& cell = matrix.cells[row][column];
            EXPECT_DOUBLE_EQ(cell.latencyNs, LatencyFor(steps[column])) << row << "," << column;
            EXPECT_NEAR(cell.readMiBs, ReadRateFor(steps[column], 2), 1e-6) << row << "," << column;
            EXPECT_TRUE(cell.latencyBound && cell.bandwidthBound);
        }
    EXPECT_DOUBLE_EQ(matrix.LatencyRatio(0, 0), 1.0);
    EXPECT_DOUBLE_EQ(matrix.LatencyRatio(0, 1), 3.0);
    EXPECT_DOUBLE_EQ(matrix.LatencyRatio(1, 0), 1.0 / 3.0);  // row 1's local cell is node 1's
    EXPECT_DOUBLE_EQ(matrix.BandwidthRatio(0, 1), 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(matrix.BandwidthRatio(1, 0), 3.0);
    EXPECT_TRUE(matrix.warnings.empty());
    EXPECT_EQ(fakes.pinned, (std::set<int>{0, 1, 4, 5}));
    // Member 0 asks for the chain's block and its read block on each column's node, row by row.
    EXPECT_EQ(fakes.fakes[0]->nodeMaps, (std::vector<int>{0, 0, 1, 1, 0, 0, 1, 1}));
    EXPECT_EQ(fakes.fakes[1]->nodeMaps, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(fakes.fakes[0]->mapsHeld + fakes.fakes[1]->mapsHeld, 0);
}

TEST(NumaMatrixTest, OneNodeWithOneProcessorGivesItsOneCell)
{
    Fakes fakes({200});
    const NumaMatrix matrix = MeasureNumaMatrix(PlanFor({0}, {{3}}), fakes.threads);
    ASSERT_TRUE(matrix.measured) << matrix.refusal;
    ASSERT_EQ(matrix.cells.size(), 1u);
    EXPECT_DOUBLE_EQ(matrix.cells[0][0].latencyNs, LatencyFor(200));
    EXPECT_NEAR(matrix.cells[0][0].readMiBs, ReadRateFor(200, 1), 1e-6);
    EXPECT_DOUBLE_EQ(matrix.LatencyRatio(0, 0), 1.0);
    EXPECT_DOUBLE_EQ(matrix.BandwidthRatio(0, 0), 1.0);
    EXPECT_EQ(fakes.pinned, std::set<int>{3});  // the idle second member too: never unpinned
    EXPECT_TRUE(fakes.fakes[1]->nodeMaps.empty());
}

TEST(NumaMatrixTest, TheReadRateIsOverTheSlowestMembersInterval)
{
    // Both members read node 0's memory, member 1 three times slower: the bytes of all are
    // read only when it is done.
    Fakes fakes({100});
    fakes.fakes[1]->StepPreciseClockByNode({300});
    const NumaMatrix matrix = MeasureNumaMatrix(PlanFor({0}, {{0, 1}}), fakes.threads);
    ASSERT_TRUE(matrix.measured) << matrix.refusal;
    EXPECT_NEAR(matrix.cells[0][0].readMiBs, ReadRateFor(300, 2), 1e-6);
}

TEST(NumaMatrixTest, MemoryNotOnItsNodeIsNeverSaidToBeAndWarns)
{
    const struct
    {
        int landed;
        const char* where;
    } cases[] = {
        {0, "its pages lie on node 0"},
        {-1, "its pages lie on no single node"},
    };
    for (const auto& c : cases) {
        Fakes fakes({100, 100});
        for (auto& fake : fakes.fakes)
            fake->PagesLandOn(1, c.landed);
        const NumaMatrix matrix = MeasureNumaMatrix(PlanFor({0, 1}, {{0, 1}, {2, 3}}), fakes.threads);
        ASSERT_TRUE(matrix.measured) << matrix.refusal;
        for (size_t row = 0; row < 2; ++row) {
            EXPECT_TRUE(matrix.cells[row][0].latencyBound && matrix.cells[row][0].bandwidthBound);
            EXPECT_FALSE(matrix.cells[row][1].latencyBound || matrix.cells[row][1].bandwidthBound);
        }
        ASSERT_EQ(matrix.warnings.size(), 4u);  // latency and bandwidth, in each row
        for (const std::string& warning : matrix.warnings) {
            EXPECT_NE(warning.find("to node 1's memory: the memory could not be bound there"), std::string::npos)
                << warning;
            EXPECT_NE(warning.find(c.where), std::string::npos) << warning;
        }
    }
}

TEST(NumaMatrixTest, MemoryThatCannotBeHadRefusesTheWholeMatrix)
{
    Fakes fakes({100});
    fakes.fakes[0]->FailFirstMaps(1);
    const NumaMatrix matrix = MeasureNumaMatrix(PlanFor({0}, {{0}}), fakes.threads);
    EXPECT_FALSE(matrix.measured);
    EXPECT_NE(matrix.refusal.find("the memory ran out"), std::string::npos) << matrix.refusal;
    EXPECT_FALSE(matrix.threadsNotStarted);
}

}  // namespace

namespace {

// The system's own binding and check, on this machine's first node and on one it lacks.
TEST(NodeMemoryTest, AWrittenBlockIsFoundOnItsNodeAndARefusedBindingStillGivesMemory)
{
    const size_t bytes = 4u << 20;
    const struct
    {
        int node;
        bool found;  // whether the pages must be found on that node
    } cases[] = {{0, true}, {4095, false}};
    for (const auto& c : cases) {
        void* block = MapFreshBlockOnNode(bytes, c.node);
        ASSERT_NE(block, nullptr) << c.node;
        std::memset(block, 1, bytes);
        const int holder = NodeHoldingPages(block, bytes);
        if (c.found)
            EXPECT_EQ(holder, c.node);
        else
            EXPECT_NE(holder, c.node);
        UnmapFreshBlock(block, bytes);
    }
    EXPECT_EQ(NodeHoldingPages(nullptr, bytes), -1);
}

}  // namespace
