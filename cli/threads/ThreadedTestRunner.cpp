// The measuring threads of one run, and the aggregate of what they measured.
#include "cli/threads/ThreadedTestRunner.h"

#include <algorithm>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "cli/threads/QueuedProgress.h"
#include "cli/threads/SynchronizedStarts.h"
#include "cli/threads/ThreadAggregate.h"
#include "cli/threads/ThreadBarrier.h"
#include "cli/threads/ThreadRules.h"
#include "engine/MeasurementPlan.h"

namespace {

// What one thread did in one run.
struct ThreadRun
{
    // Null until the thread itself allocates it, and still null if the thread never started; read
    // it only when 'measured' is true.
    std::unique_ptr<TableStorage> table;
    std::vector<ClockReading> readings;
    bool measured = false;  // it ran its procedure to the end
    bool pinned = true;

    // Measurements with an entry and both clock readings.
    int Count() const
    {
        // Two readings make one measurement and an unpaired last one is dropped: 7 readings beside
        // 4 entries give 3.
        return measured ? std::min(table->count, static_cast<int>(readings.size() / 2)) : 0;
    }
};

// The body of one measuring thread. It pins itself first, then runs the whole test with its clock
// readings passing through the barrier, and leaves its results in 'run', which the starting thread
// reads after joining.
void MeasureInThread(const CliOptions& options, const ThreadServices& services,
                     ThreadBarrier& barrier, ProgressSink& sink, const ThreadPinning& pin,
                     int index, ThreadRun& run)
{
    try {
        run.pinned = !pin || pin(index);
        run.table.reset(new TableStorage());
        run.readings.reserve(ClockRecorder::kCapacity);
        ClockRecorder recorder(*services.base, *services.precise);
        // The synchronizer wraps the recorder and not the reverse, so the wait at the barrier is
        // over before the recorder takes its reading.
        SynchronizedStarts synchronized(recorder, barrier);
        ResultTable table(run.table->entries, run.table->count);
        RunTestOnce(options, table, sink, synchronized);
        // The recorder ends with this block, so its readings are copied out to where the aggregate
        // can reach them.
        for (int i = 0; i < recorder.ReadingCount(); ++i)
            run.readings.push_back(recorder.Reading(i));
        run.measured = true;
    } catch (const std::bad_alloc&) {
        run.measured = false;  // counts as a run that measured nothing
    }
    // Reached after success and after a failed allocation alike; without it the remaining threads
    // would go on waiting for this one.
    barrier.Leave();
}

// One run of all threads; false for a thread that could not be started.
std::vector<ThreadRun> RunAllThreads(const CliOptions& options, ProgressSink& sink,
                                     const std::vector<ThreadServices>& threads,
                                     const ThreadPinning& pin)
{
    const int count = static_cast<int>(threads.size());
    // Sized in full before any thread starts, because each thread keeps a reference to its element
    // and a growing vector would move them.
    std::vector<ThreadRun> runs(count);
    QueuedProgress queued(sink);
    SilentProgress silent;
    // The callback empties the first thread's progress queue from within the barrier, while the
    // threads are gathered there.
    ThreadBarrier barrier(count, count <= LogicalProcessorCount(), [&queued] { queued.Flush(); });
    std::vector<std::thread> workers;
    for (int i = 0; i < count; ++i) {
        // All threads run the same procedure, so only the first one's progress is shown; the
        // others would repeat it.
        ProgressSink& own = i == 0 ? static_cast<ProgressSink&>(queued) : silent;
        try {
            workers.emplace_back(MeasureInThread, std::cref(options), std::cref(threads[i]),
                                 std::ref(barrier), std::ref(own), std::cref(pin), i,
                                 std::ref(runs[i]));
        } catch (const std::system_error&) {
            barrier.Leave();  // the others must not wait for it
        }
    }
    for (std::thread& worker : workers)
        worker.join();
    // Passes on the lines written after the last barrier round; the workers are joined by now, so
    // no measurement is disturbed.
    queued.Flush();
    return runs;
}

}  // namespace

// Repeats the test and merges the threads' results measurement by measurement. Each run gets new
// threads and tables; entry k of every thread belongs to the same measurement, so the k-th
// intervals are joined into one span and one entry. 'threads' must not be empty, since its first
// element is asked about MMX.
TestReport RunThreadedTest(const CliOptions& options, ProgressSink& sink, RunListener* listener,
                           const std::vector<ThreadServices>& threads, const ThreadPinning& pin)
{
    const int count = static_cast<int>(threads.size());
    const MeasurementPlan plan = PlanFor(options, threads.front().base->HasMmx());
    const int expected = plan.count;
    TestReport report = StartReport(options, plan, count);
    for (MeasurementRecord& record : report.measurements) {
        record.threadRates.resize(count);
        record.threadElapsedUs.resize(count);
    }
    // The sweep writes the double rate it computed, the other tests the stored float's.
    const RateDigits digits =
        options.command == CliCommand::Sweep ? RateDigits::Double : RateDigits::Stored;
    // Gathered over all runs, so a thread that fails to be pinned several times still gives one
    // warning.
    std::vector<bool> unpinned(count, false);

    int measuredByAll = expected;
    for (int run = 0; run < options.repeat; ++run) {
        if (listener)
            listener->RunStarting(run, options.repeat);
        const std::vector<ThreadRun> runs = RunAllThreads(options, sink, threads, pin);

        // Only measurements that every thread completed can be summed: counts of 10, 10 and 7
        // leave 7, and a thread that never started leaves 0.
        int measured = expected;
        for (int t = 0; t < count; ++t) {
            measured = std::min(measured, runs[t].Count());
            unpinned[t] = unpinned[t] || !runs[t].pinned;
        }
        // Refilled by each run, so it ends up holding the entries of the last one.
        report.lastTable.clear();
        for (int k = 0; k < measured; ++k) {
            std::vector<ThreadInterval> intervals;
            // Measurement k owns readings 2k (start) and 2k + 1 (end): for k = 3 these are 6 and
            // 7.
            for (const ThreadRun& own : runs)
                intervals.push_back({own.readings[2 * k], own.readings[2 * k + 1]});
            const TimedInterval span = SpanOf(intervals);
            // The first thread's entry supplies the texts, so its own milliseconds are what
            // AggregateEntry must look for in them.
            const ThreadInterval& first = intervals.front();
            const CResultEntry entry =
                AggregateEntry(runs[0].table->entries[k], first.end.ms - first.start.ms,
                               plan.stages[k].megabytes, count, span.elapsedMs, digits);

            MeasurementRecord& record = report.measurements[k];
            // Nanoseconds become microseconds here: 2500 ns is stored as 2.5.
            AddRun(record, entry, span.elapsedMs, static_cast<double>(span.elapsedNs) / 1000.0);
            for (int t = 0; t < count; ++t) {
                record.threadRates[t].push_back(runs[t].table->entries[k].m_fRate);
                record.threadElapsedUs[t].push_back(
                    static_cast<double>(intervals[t].end.ns - intervals[t].start.ns) / 1000.0);
            }
            report.lastTable.push_back(entry);
        }
        report.runs = run + 1;
        measuredByAll = std::min(measuredByAll, measured);
        // The incomplete run has already been added to the records and counted in report.runs;
        // only further runs are dropped.
        if (measured < expected)
            break;
    }
    // The smallest count over the runs: after runs of 10 and 7 measurements it is 7.
    KeepWhatEveryRunMeasured(report, measuredByAll);
    for (int t = 0; t < count; ++t)
        if (unpinned[t])
            report.warnings.push_back(UnpinnedWarning(t));
    return report;
}

TestReport RunOnThisMachine(const CliOptions& options, ProgressSink& sink, RunListener* listener)
{
    // Both vectors get their full size at once, since pointers to their elements are handed out
    // below; they outlive the threads, which are joined before RunThreadedTest returns.
    std::vector<SystemServices> services(options.threads);
    std::vector<SystemPreciseClock> clocks(options.threads);
    if (options.threads == 1)
        return RunTest(options, sink, listener, services[0], clocks[0]);
    std::vector<ThreadServices> threads;
    for (int i = 0; i < options.threads; ++i)
        threads.push_back({&services[i], &clocks[i]});
    return RunThreadedTest(options, sink, listener, threads, PinCurrentThread);
}
