// The runner's loop over runs and the records it fills.
#include "cli/runs/TestRunner.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "cli/text/Cp1250.h"
#include "engine/CacheMeasurement.h"
#include "engine/MeasurementPlan.h"
#include "engine/ResultTable.h"
#include "engine/TransferWidthMeasurement.h"
#include "engine/VirtualMemorySweep.h"

void RunTestOnce(const CliOptions& options, ResultTable& table, ProgressSink& sink,
                 MeasurementServices& services)
{
    switch (options.command) {
    case CliCommand::Sweep: {
        char line[100] = {};
        RunVirtualMemorySweep(table, options.startMB, options.endMB, options.stepMB, sink, line,
                              services);
        break;
    }
    case CliCommand::Cache:
        RunCacheTest(table, options.l1KB, options.l2KB, sink, services);
        break;
    case CliCommand::Width:
        RunTransferWidthTest(table, options.mmx, sink, services);
        break;
    default:
        break;
    }
}

MeasurementPlan PlanFor(const CliOptions& options, bool hasMmx)
{
    switch (options.command) {
    case CliCommand::Sweep:
        return PlanSweep(options.startMB, options.endMB, options.stepMB);
    case CliCommand::Cache:
        return PlanCacheTest(options.l1KB, options.l2KB);
    case CliCommand::Width:
        return PlanTransferWidthTest(options.mmx && hasMmx);
    default:
        return MeasurementPlan();
    }
}

std::vector<std::pair<std::string, std::string>> TestParameters(const CliOptions& options)
{
    const std::pair<std::string, std::string> threads = {"threads", std::to_string(options.threads)};
    switch (options.command) {
    case CliCommand::Sweep:
        return {{"start_mb", std::to_string(options.startMB)},
                {"end_mb", std::to_string(options.endMB)},
                {"step_mb", std::to_string(options.stepMB)}, threads};
    case CliCommand::Cache:
        return {{"l1_kb", std::to_string(options.l1KB)}, {"l2_kb", std::to_string(options.l2KB)},
                threads};
    case CliCommand::Width:
        return {{"mmx", options.mmx ? "true" : "false"}, threads};
    default:
        return {};
    }
}

TestReport StartReport(const CliOptions& options, const MeasurementPlan& plan, int threads)
{
    TestReport report;
    report.test = CliCommandName(options.command);
    report.parameters = TestParameters(options);
    report.threads = threads;
    report.measurements.resize(plan.count);
    for (int i = 0; i < plan.count; ++i)
        report.measurements[i].megabytes = plan.stages[i].megabytes * threads;
    return report;
}

void AddRun(MeasurementRecord& record, const CResultEntry& entry, uint32_t elapsedMs,
            double elapsedUs)
{
    record.caption = Cp1250ToUtf8(entry.m_szCaption);
    record.rateText = Cp1250ToUtf8(entry.m_szRate);
    record.rates.push_back(entry.m_fRate);
    record.elapsedMs.push_back(elapsedMs);
    record.elapsedUs.push_back(elapsedUs);
}

void KeepWhatEveryRunMeasured(TestReport& report, int measuredByAll)
{
    report.complete = measuredByAll == static_cast<int>(report.measurements.size());
    report.measurements.resize(std::min<size_t>(report.measurements.size(), measuredByAll));
    report.lastTable.resize(std::min<size_t>(report.lastTable.size(), measuredByAll));
}

TestReport RunTest(const CliOptions& options, ProgressSink& sink, RunListener* listener,
                   MeasurementServices& base, PreciseClock& precise)
{
    const MeasurementPlan plan = PlanFor(options, base.HasMmx());
    const int expected = plan.count;
    TestReport report = StartReport(options, plan, 1);

    std::unique_ptr<TableStorage> storage(new TableStorage());
    int measuredByAll = expected;
    for (int run = 0; run < options.repeat; ++run) {
        if (listener)
            listener->RunStarting(run, options.repeat);
        ResultTable table(storage->entries, storage->count);
        std::vector<TimedInterval> intervals;
        {
            ClockRecorder recorder(base, precise);
            RunTestOnce(options, table, sink, recorder);
            intervals = recorder.Intervals();
        }
        const int count = std::min(table.Count(), expected);
        // The engine reads the clock twice per entry; anything else leaves no precise figure.
        const bool paired = static_cast<int>(intervals.size()) == table.Count();
        for (int i = 0; i < count; ++i)
            AddRun(report.measurements[i], *table.Entry(i), paired ? intervals[i].elapsedMs : 0,
                   paired ? static_cast<double>(intervals[i].elapsedNs) / 1000.0
                          : std::numeric_limits<double>::quiet_NaN());
        report.lastTable.assign(storage->entries, storage->entries + count);
        report.runs = run + 1;
        measuredByAll = std::min(measuredByAll, count);
        if (count < expected)
            break;
    }
    KeepWhatEveryRunMeasured(report, measuredByAll);
    return report;
}
