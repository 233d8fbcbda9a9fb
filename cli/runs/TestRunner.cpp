// The runner's loop over runs, and the records it builds from the stages' figures.
#include "cli/runs/TestRunner.h"

#include <algorithm>
#include <memory>

#include "cli/text/Cp1250.h"
#include "cli/threads/QueuedProgress.h"
#include "cli/threads/ThreadPlacement.h"
#include "engine/program/MeasurementLog.h"
#include "engine/program/Rate.h"
#include "engine/threads/Span.h"
#include "engine/threads/ThreadTeam.h"
#include "report/ReportFields.h"

namespace {

// What one thread measured in one run.
struct ThreadRun
{
    std::unique_ptr<MeasurementLog> log;
    // A failed thread counts as having measured nothing, even if its log holds stages from before
    // the failure.
    int Count(bool failed) const { return failed ? 0 : static_cast<int>(log->Stages().size()); }
};

// Adds stage k of one run to its record: with one thread the entry the formatter wrote and
// its interval; with several the total entry over the slowest thread's own interval, the span
// and skew beside it, and each thread's own figures.
void AddStage(TestReport& report, int k, const CliOptions& options,
              const std::vector<ThreadRun>& runs, const ResultTable& table)
{
    // k must be below the number of stages in each thread's log. RunTest ensures this by looping
    // only up to the smallest count of all threads.
    MeasurementRecord& record = report.measurements[k];
    const int threads = static_cast<int>(runs.size());
    if (threads == 1) {
        const TimedInterval& own = runs[0].log->Stages()[k].interval;
        const CResultEntry& entry = *table.Entry(k);
        AddRun(record, entry, own.ElapsedMs(), static_cast<double>(own.ElapsedNs()) / 1000.0);
        report.lastTable.push_back(entry);
        return;
    }
    std::vector<TimedInterval> intervals;
    for (const ThreadRun& run : runs)
        intervals.push_back(run.log->Stages()[k].interval);
    const TeamTimes times = TeamTimesOf(intervals);
    // The first thread's stage data stands for all of them, since each thread measures with the
    // same settings.
    const StageData& stage = runs[0].log->Stages()[k].data;
    CResultEntry entry;
    const uint32_t ms = times.slowest.ElapsedMs();
    // The total rate is the work of all threads over the slowest one's time: two threads of 64 MB
    // each, the slower taking 100 ms, count as 128 MB in 100 ms.
    WriteTestEntry(SettingsFor(options).kind, entry, stage, ms,
                   ComputeRate(stage.plan.megabytes * threads, ms));
    AddRun(record, entry, ms, static_cast<double>(times.slowest.ElapsedNs()) / 1000.0);
    record.spanUs.push_back(static_cast<double>(times.spanNs) / 1000.0);
    record.startSkewUs.push_back(static_cast<double>(times.skewNs) / 1000.0);
    for (int t = 0; t < threads; ++t) {
        // Here a thread is measured by its own share and its own interval, so the megabytes are
        // not multiplied. The lists are indexed directly because RunTest has sized them to the
        // number of threads.
        record.threadRates[t].push_back(
            static_cast<float>(ComputeRate(stage.plan.megabytes, intervals[t].ElapsedMs())));
        record.threadElapsedUs[t].push_back(static_cast<double>(intervals[t].ElapsedNs()) / 1000.0);
    }
    report.lastTable.push_back(entry);
}

}  // namespace

TestSettings SettingsFor(const CliOptions& options)
{
    // The values follow the member order of TestSettings. Sweep is also what any command other
    // than cache and width gets, so RunTestOnce and PlanFor check the command before they come
    // here.
    TestSettings settings = {TestKind::Sweep, options.startMB, options.endMB, options.stepMB,
                             options.l1KB, options.l2KB, options.mmx};
    if (options.command == CliCommand::Cache)
        settings.kind = TestKind::Cache;
    else if (options.command == CliCommand::Width)
        settings.kind = TestKind::TransferWidth;
    return settings;
}

std::vector<MeasurementLog::Stage> RunTestOnce(const CliOptions& options, ResultTable& table,
                                               ProgressSink& sink, MeasurementServices& services)
{
    if (options.command != CliCommand::Sweep && options.command != CliCommand::Cache &&
        options.command != CliCommand::Width)
        return {};
    const TestSettings settings = SettingsFor(options);
    // The formatter is given this buffer and the log is given the formatter, so the three are
    // declared in this order and destroyed in reverse.
    char line[100] = {};
    const std::unique_ptr<MeasurementObserver> formatter =
        MakeTestFormatter(settings.kind, table, sink, line);
    MeasurementLog log(formatter.get());
    MeasureTest(settings, services, log, 0);
    return log.Stages();
}

MeasurementPlan PlanFor(const CliOptions& options, bool hasMmx)
{
    switch (options.command) {
    case CliCommand::Sweep:
    case CliCommand::Cache:
    case CliCommand::Width:
        return PlanTest(SettingsFor(options), hasMmx);
    default:
        return MeasurementPlan();
    }
}

ReportValue TestParameters(const CliOptions& options)
{
    ReportValue parameters = ReportValue::Object();
    switch (options.command) {
    case CliCommand::Sweep:
        parameters.Add(field::kStartMb, ReportValue::Whole(options.startMB))
            .Add(field::kEndMb, ReportValue::Whole(options.endMB))
            .Add(field::kStepMb, ReportValue::Whole(options.stepMB));
        break;
    case CliCommand::Cache:
        parameters.Add(field::kL1Kb, ReportValue::Whole(options.l1KB))
            .Add(field::kL2Kb, ReportValue::Whole(options.l2KB));
        break;
    case CliCommand::Width:
        parameters.Add(field::kMmx, ReportValue::Bool(options.mmx));
        break;
    default:
        // Other commands get an empty object, without even the thread count that the three tests
        // end with.
        return parameters;
    }
    return parameters.Add(field::kThreads, ReportValue::Whole(options.threads));
}

TestReport StartReport(const CliOptions& options, const MeasurementPlan& plan, int threads)
{
    TestReport report;
    report.test = CliCommandName(options.command);
    report.parameters = TestParameters(options);
    report.threads = threads;
    report.measurements.resize(plan.count);
    // The report holds the megabytes of all threads together: a stage of 64 MB with two threads is
    // recorded as 128.
    for (int i = 0; i < plan.count; ++i)
        report.measurements[i].megabytes = plan.stages[i].megabytes * threads;
    return report;
}

void AddRun(MeasurementRecord& record, const CResultEntry& entry, uint32_t elapsedMs,
            double elapsedUs)
{
    // The texts are replaced by each run, so the last one's remain, while the numbers below are
    // appended. The three lists grow together, which keeps an index pointing at the same run in
    // all of them.
    record.caption = Cp1250ToUtf8(entry.m_szCaption);
    record.rateText = Cp1250ToUtf8(entry.m_szRate);
    record.rates.push_back(entry.m_fRate);
    record.elapsedMs.push_back(elapsedMs);
    record.elapsedUs.push_back(elapsedUs);
}

void KeepWhatEveryRunMeasured(TestReport& report, int measuredByAll)
{
    // Has to come before the resize, because it compares against the planned number of
    // measurements. With 5 planned and 3 measured by all runs, complete is false and 3 records
    // stay. measuredByAll must not be negative, as it is converted to an unsigned size.
    report.complete = measuredByAll == static_cast<int>(report.measurements.size());
    report.measurements.resize(std::min<size_t>(report.measurements.size(), measuredByAll));
    report.lastTable.resize(std::min<size_t>(report.lastTable.size(), measuredByAll));
}

TestReport RunTest(const CliOptions& options, ProgressSink& sink, RunListener* listener,
                   const std::vector<MeasurementServices*>& services, const ThreadPinning& pin)
{
    const int threads = static_cast<int>(services.size());
    const TestSettings settings = SettingsFor(options);
    // Needs at least one service, as the first one answers for the machine's MMX support.
    const MeasurementPlan plan = PlanFor(options, services.front()->HasMmx());
    const int expected = plan.count;
    TestReport report = StartReport(options, plan, threads);
    if (threads > 1) {
        for (MeasurementRecord& record : report.measurements) {
            record.threadRates.resize(threads);
            record.threadElapsedUs.resize(threads);
        }
    }

    // The threads are set up once and used for all runs. If they cannot start, the report goes
    // back with the reason and no measurements.
    ThreadTeam team(services, pin);
    report.startFailure = team.StartFailure();
    if (!report.startFailure.empty()) {
        KeepWhatEveryRunMeasured(report, 0);
        return report;
    }
    // With several threads the first one's lines wait until no thread measures.
    QueuedProgress queued(sink);
    // A single thread reports straight to the caller's sink. The cast gives both branches of the
    // conditional the same type.
    ProgressSink& firstSink = threads == 1 ? sink : static_cast<ProgressSink&>(queued);
    std::unique_ptr<TableStorage> storage(new TableStorage());
    char line[100] = {};

    // Starts at the full plan and can only fall, ending as the number of stages that each run
    // completed.
    int measuredByAll = expected;
    for (int run = 0; run < options.repeat; ++run) {
        if (listener)
            listener->RunStarting(run, options.repeat);
        ResultTable table(storage->entries, storage->count);
        const std::unique_ptr<MeasurementObserver> formatter =
            MakeTestFormatter(settings.kind, table, firstSink, line);
        std::vector<ThreadRun> runs(threads);
        for (int t = 0; t < threads; ++t)
            runs[t].log.reset(new MeasurementLog(t == 0 ? formatter.get() : nullptr));
        team.RunInEach(
            [&](int member, MeasurementServices& own) {
                // Each member writes to its own log, so the threads share no results while they
                // measure.
                MeasureTest(settings, own, *runs[member].log, member);
            },
            [&queued] { queued.Flush(); });
        queued.Flush();

        int measured = expected;
        // A stage counts only if each thread finished it: with counts of 5 and 3 the run has 3. A
        // thread that never started makes it 0.
        for (int t = 0; t < threads; ++t)
            measured = std::min(measured, team.Started(t) ? runs[t].Count(team.JobFailed(t)) : 0);
        // Cleared for each run, so the table ends up with the last run's entries alone.
        report.lastTable.clear();
        for (int k = 0; k < measured; ++k)
            AddStage(report, k, options, runs, table);
        // Set before the early exit below, so a run that was cut short is counted too. After such
        // a run no further ones are made.
        report.runs = run + 1;
        measuredByAll = std::min(measuredByAll, measured);
        if (measured < expected)
            break;
    }
    KeepWhatEveryRunMeasured(report, measuredByAll);
    for (int t : team.Unpinned())
        report.warnings.push_back(UnpinnedWarning(t));
    return report;
}

TestReport RunOnThisMachine(const CliOptions& options, ProgressSink& sink, RunListener* listener)
{
    // own keeps the services alive for the whole of RunTest, while services only points at them.
    // Growing own moves the unique_ptrs but not the objects, so the pointers stay valid.
    std::vector<std::unique_ptr<SystemServices>> own;
    std::vector<MeasurementServices*> services;
    for (int i = 0; i < options.threads; ++i) {
        own.emplace_back(new SystemServices(BlockSource::FreshFromOneMB));
        services.push_back(own.back().get());
    }
    // An empty list means that no placement was made; the threads then run with a default
    // ThreadPinning.
    const std::vector<int> processors = PlaceThreadsHere(options.placement, options.threads);
    TestReport report = RunTest(options, sink, listener, services,
                                processors.empty() ? ThreadPinning() : PinningTo(processors));
    // Filled in afterwards, because RunTest builds its report without knowing the placement or the
    // processors.
    report.placement = options.placement;
    report.threadProcessors = processors;
    return report;
}
