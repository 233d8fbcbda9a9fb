// Measuring in several threads: the barrier, the starts it synchronises, the aggregate of the
// threads' intervals, and the runner over the real engine with a scripted clock per thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cli/runs/ClockRecorder.h"
#include "cli/threads/QueuedProgress.h"
#include "cli/threads/SynchronizedStarts.h"
#include "cli/threads/ThreadAggregate.h"
#include "cli/threads/ThreadBarrier.h"
#include "cli/threads/ThreadedTestRunner.h"
#include "engine/Rate.h"
#include "tests/support/FakeServices.h"
#include "tests/support/RecordingSink.h"

namespace {

// Events of several threads in the order they happened.
class EventLog
{
public:
    void Add(const std::string& event)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(event);
    }
    // Where 'event' stands; -1 when it is not there.
    int IndexOf(const std::string& event) const
    {
        const auto at = std::find(m_events.begin(), m_events.end(), event);
        return at == m_events.end() ? -1 : static_cast<int>(at - m_events.begin());
    }
    std::vector<std::string> Events() const { return m_events; }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_events;
};

// Services whose clock readings go into the log as "t<thread> read <n>".
class LoggedClock final : public MeasurementServices
{
public:
    LoggedClock(int thread, EventLog& log) : m_thread(thread), m_log(log) {}
    uint32_t ReadClockMs() override
    {
        m_log.Add("t" + std::to_string(m_thread) + " read " + std::to_string(m_reads));
        return m_reads++;
    }
    void* Allocate(size_t) override { return nullptr; }
    void Release(void*) override {}
    bool HasMmx() override { return false; }

private:
    int m_thread;
    EventLog& m_log;
    uint32_t m_reads = 0;
};

// Every test of the barrier runs with spinning members and with sleeping ones.
class ThreadBarrierTest : public testing::TestWithParam<bool>
{
};

TEST_P(ThreadBarrierTest, EveryStartWaitsForAllThreadsToFinishTheirLastMeasurement)
{
    const int kThreads = 3;
    const int kMeasurements = 4;
    EventLog log;
    std::atomic<int> round(0);
    ThreadBarrier barrier(kThreads, GetParam(),
                          [&] { log.Add("all arrived " + std::to_string(round++)); });
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            LoggedClock clock(t, log);
            SynchronizedStarts services(clock, barrier);
            for (int m = 0; m < kMeasurements; ++m) {
                services.ReadClockMs();  // start
                services.ReadClockMs();  // end: no wait before it
            }
            barrier.Leave();
        });
    for (std::thread& thread : threads)
        thread.join();

    for (int m = 0; m < kMeasurements; ++m) {
        const int released = log.IndexOf("all arrived " + std::to_string(m));
        ASSERT_GE(released, 0) << "round " << m;
        for (int t = 0; t < kThreads; ++t) {
            const std::string thread = "t" + std::to_string(t);
            EXPECT_GT(log.IndexOf(thread + " read " + std::to_string(2 * m)), released)
                << thread << " started measurement " << m << " before every thread arrived";
            if (m > 0) {
                EXPECT_LT(log.IndexOf(thread + " read " + std::to_string(2 * m - 1)), released)
                    << thread << " was still measuring when measurement " << m << " was released";
            }
        }
    }
    EXPECT_EQ(round.load(), kMeasurements);  // the end readings never wait
}

TEST_P(ThreadBarrierTest, AMemberThatLeavesReleasesTheOthers)
{
    // One member leaves at once (its blocks could not be had), one after two rounds: the
    // remaining ones go on alone, and a round already waiting for the leaver is released.
    ThreadBarrier barrier(3, GetParam());
    std::atomic<int> rounds(0);
    std::thread early([&] { barrier.Leave(); });
    std::thread later([&] {
        barrier.Wait();
        barrier.Wait();
        barrier.Leave();
    });
    for (int i = 0; i < 5; ++i) {
        barrier.Wait();
        ++rounds;
    }
    early.join();
    later.join();
    EXPECT_EQ(rounds.load(), 5);
    EXPECT_EQ(barrier.Members(), 1);
}

INSTANTIATE_TEST_SUITE_P(SpinningAndSleeping, ThreadBarrierTest, testing::Bool());

TEST(QueuedProgressTest, HoldsTheLinesBackUntilFlushed)
{
    RecordingSink target;
    QueuedProgress queued(target);
    queued.WriteAt(10, 25, "Teszt kész.");
    queued.WriteAt(10, 50, "L2");
    EXPECT_TRUE(target.lines.empty());
    queued.Flush();
    EXPECT_EQ(target.lines,
              (std::vector<RecordingSink::Line>{{10, 25, "Teszt kész."}, {10, 50, "L2"}}));
    queued.Flush();
    EXPECT_EQ(target.lines.size(), 2u);
}

ClockReading At(uint32_t ms, uint64_t ns)
{
    return {ms, ns};
}

TEST(ThreadAggregateTest, SpanRunsFromTheFirstStartToTheLastEnd)
{
    const struct
    {
        std::vector<ThreadInterval> intervals;
        uint32_t ms;
        uint64_t ns;
    } cases[] = {
        {{{At(10, 1000), At(17, 8000)}}, 7, 7000},                                // one thread
        {{{At(10, 1000), At(17, 8000)}, {At(10, 1500), At(18, 9500)}}, 8, 8500},  // second ends last
        {{{At(11, 2000), At(15, 6000)}, {At(10, 1000), At(20, 11000)}}, 10, 10000},  // second spans all
        {{{At(10, 1000), At(12, 3000)}, {At(20, 11000), At(22, 13000)}}, 12, 12000},  // no overlap
        // Milliseconds that wrapped past 2^32 between the first start and the last end.
        {{{At(4294967290u, 1000), At(3, 10000)}, {At(4294967291u, 2000), At(4, 11000)}}, 10, 10000},
        {{}, 0, 0},
    };
    for (const auto& c : cases) {
        const TimedInterval span = SpanOf(c.intervals);
        EXPECT_EQ(span.elapsedMs, c.ms) << c.intervals.size() << " threads, " << c.ns;
        EXPECT_EQ(span.elapsedNs, c.ns) << c.intervals.size() << " threads, " << c.ms;
    }
}

CResultEntry Entry(float rate, const char* caption, const char* rateText)
{
    CResultEntry entry;
    entry.m_fRate = rate;
    std::snprintf(entry.m_szCaption, sizeof entry.m_szCaption, "%s", caption);
    std::snprintf(entry.m_szRate, sizeof entry.m_szRate, "%s", rateText);
    return entry;
}

// The texts keep each test's own form; only the time and the rate change, written as the
// entry wrote them (the stored float's digits, or for the sweep the double's).
TEST(ThreadAggregateTest, EntryHasTheRateOfAllMegabytesOverTheSpanInTheEntrysOwnWords)
{
    const struct
    {
        CResultEntry own;
        uint32_t ownMs;
        double megabytes;
        int threads;
        uint32_t spanMs;
        RateDigits digits;
        float rate;
        const char* caption;
        const char* rateText;
    } cases[] = {
        {Entry(static_cast<float>(ComputeRate(312.5, 7)), "Idő: 7ms, 10000 teszt",
               "L1 Átvitel: 44642.855469MB/s"),
         7, 312.5, 2, 8, RateDigits::Stored, 78125.0f, "Idő: 8ms, 10000 teszt", "L1 Átvitel: 78125.000000MB/s"},
        // The sweep's rate text shows the double (the float's would be 2333.333252); its
        // caption holds the size and the time, here the same figure.
        {Entry(static_cast<float>(ComputeRate(7, 7)), "7 MB, 7 ms", "1000.000000 MB/s"),
         7, 7, 3, 9, RateDigits::Double, static_cast<float>(ComputeRate(21, 9)), "7 MB, 9 ms",
         "2333.333333 MB/s"},
        {Entry(static_cast<float>(ComputeRate(16, 3)), "16 MB, 3 ms", "5333.333333 MB/s"),
         3, 16, 2, 30, RateDigits::Double, static_cast<float>(ComputeRate(32, 30)), "16 MB, 30 ms",
         "1066.666667 MB/s"},
        // The width test's caption has no figure.
        {Entry(static_cast<float>(ComputeRate(200, 40)), "8 bites átvitel", "5000.000000MB/s"),
         40, 200, 4, 50, RateDigits::Stored, 16000.0f, "8 bites átvitel", "16000.000000MB/s"},
        // 0 ms on both clocks: the program's rule for 0 ms.
        {Entry(static_cast<float>(ComputeRate(312.5, 0)), "Idő: 0ms, 10000 teszt",
               "L1 Átvitel: 31250000.000000MB/s"),
         0, 312.5, 2, 0, RateDigits::Stored, 62500000.0f, "Idő: 0ms, 10000 teszt", "L1 Átvitel: 62500000.000000MB/s"},
    };
    for (const auto& c : cases) {
        const CResultEntry entry =
            AggregateEntry(c.own, c.ownMs, c.megabytes, c.threads, c.spanMs, c.digits);
        EXPECT_EQ(entry.m_fRate, c.rate) << c.caption;
        EXPECT_STREQ(entry.m_szCaption, c.caption);
        EXPECT_STREQ(entry.m_szRate, c.rateText);
    }
}

// A precise clock that starts at startNs and steps stepNs a reading.
class SteppingClock final : public PreciseClock
{
public:
    SteppingClock(uint64_t startNs, uint64_t stepNs) : m_ns(startNs), m_step(stepNs) {}
    uint64_t ReadNs() override { return m_ns += m_step; }

private:
    uint64_t m_ns;
    uint64_t m_step;
};

// Two threads whose clocks run apart: the first reads 1007, 1014, ... ms and 1.5, 3.0, ... ms
// precisely; the second 1008, 1015, ... and 2.25, 4.25, 6.25, ...: each measurement lasts
// 7 ms in both, 1.5 ms and 2 ms precisely, and spans 8 ms, and 2.75 ms + 0.5 ms for every
// reading before it, as the second clock runs ahead.
struct TwoThreads
{
    FakeServices first;
    FakeServices second;
    SteppingClock firstClock{0, 1500000};
    SteppingClock secondClock{250000, 2000000};
    std::mutex mutex;
    std::vector<int> pinned;

    TwoThreads()
    {
        first.StepClock(7, 1000).WithMmx(true);
        second.StepClock(7, 1001).WithMmx(true);
    }
    std::vector<ThreadServices> Services()
    {
        return {{&first, &firstClock}, {&second, &secondClock}};
    }
    // Pins every thread but the second.
    ThreadPinning Pin()
    {
        return [this](int index) {
            std::lock_guard<std::mutex> lock(mutex);
            pinned.push_back(index);
            return index != 1;
        };
    }
};

CliOptions CacheOptions(int repeat)
{
    CliOptions options;
    options.command = CliCommand::Cache;
    options.repeat = repeat;
    options.threads = 2;
    return options;
}

TEST(ThreadedRunnerTest, RecordsHoldTheAggregateAndEachThreadsOwnRates)
{
    TwoThreads two;
    RecordingSink sink;
    const TestReport report =
        RunThreadedTest(CacheOptions(2), sink, nullptr, two.Services(), two.Pin());
    EXPECT_TRUE(report.complete);
    EXPECT_EQ(report.runs, 2);
    EXPECT_EQ(report.threads, 2);
    EXPECT_EQ(report.parameters.back(), (std::pair<std::string, std::string>{"threads", "2"}));
    // The first thread's progress lines, each once, in its order.
    ASSERT_EQ(sink.lines.size(), 2u * 6);
    EXPECT_EQ(sink.lines[0], (RecordingSink::Line{10, 10, "L1 cache használata...tesztelés..."}));
    EXPECT_EQ(sink.lines[1], (RecordingSink::Line{10, 25, "Teszt kész."}));

    std::sort(two.pinned.begin(), two.pinned.end());
    EXPECT_EQ(two.pinned, (std::vector<int>{0, 0, 1, 1}));  // each thread, each run
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_EQ(report.warnings[0].rfind("thread 2 could not be pinned to a processor", 0), 0u);

    const double megabytes[] = {312.5, 250, 400};
    ASSERT_EQ(report.measurements.size(), 3u);
    ASSERT_EQ(report.lastTable.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const MeasurementRecord& record = report.measurements[i];
        SCOPED_TRACE(record.caption);
        EXPECT_EQ(record.megabytes, 2 * megabytes[i]);  // all bytes of both threads
        EXPECT_EQ(record.elapsedMs, std::vector<uint32_t>(2, 8u));
        // The clocks go on from run to run: six readings a run.
        const double spanUs[] = {2750.0 + 500 * 2 * i, 2750.0 + 500 * (6 + 2 * i)};
        EXPECT_EQ(record.elapsedUs, std::vector<double>(spanUs, spanUs + 2));
        EXPECT_EQ(record.rates, std::vector<float>(2, static_cast<float>(ComputeRate(2 * megabytes[i], 8))));
        EXPECT_DOUBLE_EQ(record.PreciseRates()[1], 2 * megabytes[i] / (spanUs[1] / 1e6));
        ASSERT_EQ(record.threadRates.size(), 2u);
        EXPECT_EQ(record.threadRates[0], std::vector<float>(2, static_cast<float>(ComputeRate(megabytes[i], 7))));
        EXPECT_EQ(record.threadRates[1], record.threadRates[0]);
        EXPECT_EQ(record.ThreadPreciseRates(0), std::vector<double>(2, megabytes[i] / 0.0015));
        EXPECT_EQ(record.ThreadPreciseRates(1), std::vector<double>(2, megabytes[i] / 0.002));
        EXPECT_EQ(report.lastTable[i].m_fRate, record.rates.back());
    }
    EXPECT_EQ(report.measurements[0].caption, u8"Idő: 8ms, 10000 teszt");
    EXPECT_EQ(report.measurements[0].rateText, u8"L1 Átvitel: 78125.000000MB/s");
}

// A thread whose blocks cannot be had stops; the other is not kept waiting for it, and the
// report keeps what both measured.
TEST(ThreadedRunnerTest, AThreadWithoutBlocksEndsTheRunWithoutStallingTheOthers)
{
    TwoThreads two;
    two.second.FailAllocation(2);  // the L2 stage's first block
    RecordingSink sink;
    const TestReport report = RunThreadedTest(CacheOptions(3), sink, nullptr, two.Services(), nullptr);
    EXPECT_FALSE(report.complete);
    EXPECT_EQ(report.runs, 1);
    ASSERT_EQ(report.measurements.size(), 1u);
    ASSERT_EQ(report.lastTable.size(), 1u);
    EXPECT_EQ(two.first.clockReads, 6);  // the first thread measured all three stages
    EXPECT_EQ(two.second.clockReads, 2);
    EXPECT_EQ(two.first.Outstanding(), 0);
    EXPECT_EQ(two.second.Outstanding(), 0);
    EXPECT_TRUE(report.warnings.empty());
}

}  // namespace
