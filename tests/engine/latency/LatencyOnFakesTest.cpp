// latency, loaded and c2c driven by FakeServices: their arithmetic on a scripted clock, where
// their blocks come from, and which processor each thread asks to be pinned to.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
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

// Runs the load in step with the chase's clock: at each of the chase's readings every load
// thread makes exactly one burst, and the reading waits until each has counted it. A thread's
// first burst is free (the load must start before the chase reads again), and the readings
// before every thread has made it leave the load alone: the chase prepares, measures the
// no-load step, then the load starts. The 'lastRead'-th reading in step lets the load run free,
// so that it can see its end. Waiting longer than ten seconds anywhere is a fault: the gate
// opens and says so rather than hang.
class BurstGate
{
public:
    BurstGate(int threads, int lastRead) : m_threads(threads), m_lastRead(lastRead) {}

    // The load thread's burst.
    void Burst()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        Load& load = m_loads[std::this_thread::get_id()];
        ++load.bursts;
        m_changed.notify_all();
        if (load.bursts > 1)
            Await(lock, [&] { return load.granted >= load.bursts - 1; });
    }

    // The chase's clock, before each reading.
    void ChaseReads()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_open || static_cast<int>(m_loads.size()) < m_threads)
            return;
        if (++m_reads == m_lastRead) {
            Open();
            return;
        }
        for (auto& load : m_loads)
            ++load.second.granted;
        m_changed.notify_all();
        // Each has made its burst, counted it and come back for the next.
        Await(lock, [&] {
            for (const auto& load : m_loads)
                if (load.second.bursts != load.second.granted + 2)
                    return false;
            return true;
        });
    }

    bool Stuck() const { return m_stuck; }

private:
    struct Load
    {
        int bursts = 0;   // begun
        int granted = 0;  // allowed beyond the first
    };

    template <typename Done>
    void Await(std::unique_lock<std::mutex>& lock, Done done)
    {
        if (!m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_open || done(); })) {
            m_stuck = true;
            Open();
        }
    }
    void Open()
    {
        m_open = true;
        m_changed.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::thread::id, Load> m_loads;
    const int m_threads;
    const int m_lastRead;
    int m_reads = 0;
    bool m_open = false;
    bool m_stuck = false;
};

BurstGate* g_burstGate = nullptr;

void GatedBurst(const KernelBlocks&, size_t, uint32_t)
{
    g_burstGate->Burst();
}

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

// Huge pages the system granted only in part are still chased, and the report says how much
// of the block they cover; none granted is chased in small pages alone, and says why.
TEST(LoadedOnFakesTest, WarnsOfHugePagesGrantedOnlyInPart)
{
    const size_t mapped = 4u << 20;  // the chase's block rounded up to two 2 MB pages
    const struct
    {
        uint64_t huge;
        std::string refusal;
        std::string warning;  // "" for none about huge pages
    } cases[] = {
        {mapped, "", ""},
        {2u << 20, "", "huge pages: only 2 MB of 4 MB granted"},
        {2u << 20, "the pool ran dry", "huge pages: only 2 MB of 4 MB granted (the pool ran dry)"},
        {0, "", "huge pages: no huge pages granted; small pages only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        std::vector<unsigned char> memory(mapped);
        FakeTeam team(2, 1000);
        team.threads.allowed = {0, 1};
        LoadedRequest request;
        request.kernel = WidestReadKernel(ReadProcessorFeatures());
        request.delaysNs = {0};
        request.settleNs = 0;
        request.hugePages = true;
        request.chaseBytes = 256u << 10;
        request.loadBytes = 128u << 10;
        request.rounds = 5;
        request.roundNs = 5e3;
        request.mapHuge = [&memory, &c](size_t bytes) {
            HugePageBlock block;
            block.base = memory.data();
            block.requestedBytes = bytes;
            block.mappedBytes = mapped;
            block.hugeBytes = c.huge;
            block.hugePageBytes = 2u << 20;
            block.route = HugePageRoute::Transparent;
            block.refusal = c.refusal;
            return block;
        };
        const LoadedLatency loaded = MeasureLoadedLatency(request, team.threads);
        ASSERT_TRUE(loaded.measured) << loaded.refusal;
        EXPECT_EQ(loaded.hugeBytes, c.huge);
        EXPECT_EQ(loaded.hugeMappedBytes, mapped);
        std::vector<std::string> aboutHuge;
        for (const std::string& warning : loaded.warnings)
            if (warning.compare(0, 11, "huge pages:") == 0)
                aboutHuge.push_back(warning);
        EXPECT_EQ(aboutHuge, c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
    }
}

TEST(LoadedOnFakesTest, LoadBandwidthIsTheBurstsInsideTheChasesWindow)
{
    // Two rounds of two readings each, 250 us a reading: the window runs from its start reading
    // to its end, five steps (1.25 ms), and holds the bursts of the four round readings. A
    // burst is 64 KiB of one block in whole steps, moving that times the kernel's bytes read
    // and written per byte of a block, whatever its number of blocks.
    const int rounds = 2;
    const uint64_t stepNs = 250000;
    const struct
    {
        const char* kind;
        unsigned stepBytes, blocks;
        double read, written;
        int threads;
        uint64_t bytes;
        double mibs;
    } cases[] = {
        {"read", 64, 1, 1, 0, 1, 4 * 65536, 200.0},
        {"copy", 64, 2, 1, 1, 3, 3 * 4 * 65536 * 2, 1200.0},
        {"triad", 64, 3, 2, 1, 4, 4 * 4 * 65536 * 3, 2400.0},
        // 192-byte steps: a burst is 65472 bytes, the most whole steps in 64 KiB.
        {"mix 2:1", 192, 1, 2.0 / 3, 1.0 / 3, 1, 4 * 65472, 4 * 65472 / 1048576.0 / 1.25e-3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " in " + std::to_string(c.threads) + " thread(s)");
        KernelRow kernel;
        kernel.name = c.kind;
        kernel.kind = KernelKind::Read;
        kernel.stepBytes = c.stepBytes;
        kernel.blocks = c.blocks;
        kernel.bytesRead = c.read;
        kernel.bytesWritten = c.written;
        kernel.run = GatedBurst;
        // The window's start reading, its round readings, and its end, which lets the load go.
        BurstGate gate(c.threads, 2 * rounds + 2);
        g_burstGate = &gate;

        FakeTeam team(c.threads + 1, stepNs);
        team.fakes[0]->OnClockRead([&gate](char) { gate.ChaseReads(); });
        for (int p = 0; p <= c.threads; ++p)
            team.threads.allowed.push_back(p);
        LoadedRequest request;
        request.kernel = &kernel;
        request.loadThreads = c.threads;
        request.delaysNs = {0};
        request.settleNs = 0;
        request.chaseBytes = 256u << 10;
        request.loadBytes = 128u << 10;
        request.rounds = rounds;
        request.roundNs = 5e3;
        const LoadedLatency loaded = MeasureLoadedLatency(request, team.threads);
        g_burstGate = nullptr;

        ASSERT_FALSE(gate.Stuck()) << "the chase or the load waited on the other for ten seconds";
        ASSERT_TRUE(loaded.measured) << loaded.refusal;
        ASSERT_EQ(loaded.steps.size(), 1u);
        EXPECT_EQ(loaded.idle.bytesMoved, 0u);
        const LoadedStep& step = loaded.steps[0];
        EXPECT_DOUBLE_EQ(step.windowMs, 1.25);
        EXPECT_EQ(step.bytesMoved, c.bytes);
        EXPECT_DOUBLE_EQ(step.bandwidthMiBs, c.mibs);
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
