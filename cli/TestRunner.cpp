// The runner's loop over runs and the records it fills.
#include "cli/TestRunner.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "cli/Cp1250.h"
#include "engine/CacheTest.h"
#include "engine/ResultTable.h"
#include "engine/TransferWidthTest.h"
#include "engine/VirtualMemorySweep.h"

// Runs one engine test as often as asked and folds the runs into one report. RunTest works out how
// many measurements to expect and lays out one record for each, then hands every run to
// RunTestOnce, which picks the engine's test by command. The clock readings pass through a
// ClockRecorder, so the precise intervals can be matched to the table's rows by index afterwards.
// ExpectedMeasurements and MeasuredMegabytes must therefore agree with the order and number of
// rows the engine writes.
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

// Gives the number of table rows a complete run leaves, which RunTest uses to size its records and
// to tell a complete run from a short one.
int ExpectedMeasurements(const CliOptions& options, bool hasMmx)
{
    switch (options.command) {
    case CliCommand::Sweep:
        // This must come before the division below, since a step of 0 would divide by zero. A
        // range that runs backwards counts as no measurements.
        if (options.stepMB <= 0 || options.endMB < options.startMB)
            return 0;
        // Both ends count: 10 to 50 MB in steps of 20 gives 40 / 20 + 1 = 3 sizes (10, 30, 50). A
        // step that misses the end rounds down, and the table's capacity caps the result.
        return std::min((options.endMB - options.startMB) / options.stepMB + 1, kResultCapacity);
    case CliCommand::Cache:
        return kCacheStageCount;
    case CliCommand::Width:
        // The fourth width counts when MMX is both asked for and present in the processor.
        return options.mmx && hasMmx ? 4 : 3;
    default:
        return 0;
    }
}

int ExpectedProgressLines(const CliOptions& options, bool hasMmx)
{
    // The sweep writes three rows per size, the other tests a line before and after a stage.
    const int per = options.command == CliCommand::Sweep ? 3 : 2;
    return per * ExpectedMeasurements(options, hasMmx);
}

double MeasuredMegabytes(const CliOptions& options, int index)
{
    switch (options.command) {
    case CliCommand::Sweep:
        // The index counts from 0: start 10, step 20 and index 2 give 50 MB. Converting before the
        // multiplication keeps the product out of int range limits.
        return static_cast<double>(options.startMB) + static_cast<double>(index) * options.stepMB;
    case CliCommand::Cache:
        return CacheStageMegabytes(index, options.l1KB, options.l2KB);
    case CliCommand::Width:
        return kTransferWidthMegabytes;
    default:
        return 0;
    }
}

std::vector<std::pair<std::string, std::string>> TestParameters(const CliOptions& options)
{
    switch (options.command) {
    case CliCommand::Sweep:
        return {{"start_mb", std::to_string(options.startMB)},
                {"end_mb", std::to_string(options.endMB)},
                {"step_mb", std::to_string(options.stepMB)}};
    case CliCommand::Cache:
        return {{"l1_kb", std::to_string(options.l1KB)}, {"l2_kb", std::to_string(options.l2KB)}};
    case CliCommand::Width:
        return {{"mmx", options.mmx ? "true" : "false"}};
    default:
        return {};
    }
}

TestReport RunTest(const CliOptions& options, ProgressSink& sink, RunListener* listener,
                   MeasurementServices& base, PreciseClock& precise)
{
    TestReport report;
    report.test = CliCommandName(options.command);
    report.parameters = TestParameters(options);

    const int expected = ExpectedMeasurements(options, base.HasMmx());
    // Sized before the first run, so each run appends its figures to the record at the same index.
    std::vector<MeasurementRecord> records(expected);
    for (int i = 0; i < expected; ++i)
        records[i].megabytes = MeasuredMegabytes(options, i);

    // One storage serves all the runs. What a run leaves in it is copied into the records before
    // the next run starts.
    std::unique_ptr<TableStorage> storage(new TableStorage());
    int measuredByAll = expected;
    for (int run = 0; run < options.repeat; ++run) {
        if (listener)
            listener->RunStarting(run, options.repeat);
        ResultTable table(storage->entries, storage->count);
        std::vector<TimedInterval> intervals;
        {
            // The recorder stands between the engine and the base services for this run alone, and
            // its intervals are copied out before it goes away.
            ClockRecorder recorder(base, precise);
            RunTestOnce(options, table, sink, recorder);
            intervals = recorder.Intervals();
        }
        // A table with more rows than expected must not index past the end of the records.
        const int count = std::min(table.Count(), expected);
        // The engine reads the clock twice per entry; anything else leaves no precise figure.
        const bool paired = static_cast<int>(intervals.size()) == table.Count();
        // The caption and the rate text are overwritten, so those of the last run stay, while the
        // rates and times gain one value per run.
        for (int i = 0; i < count; ++i) {
            const CResultEntry& entry = *table.Entry(i);
            MeasurementRecord& record = records[i];
            record.caption = Cp1250ToUtf8(entry.m_szCaption);
            record.rateText = Cp1250ToUtf8(entry.m_szRate);
            record.rates.push_back(entry.m_fRate);
            record.elapsedMs.push_back(paired ? intervals[i].elapsedMs : 0);
            // Without a pairing a NaN is still pushed, so the vector stays as long as the rates
            // and position r means run r in both.
            record.elapsedUs.push_back(paired ? static_cast<double>(intervals[i].elapsedNs) / 1000.0
                                              : std::numeric_limits<double>::quiet_NaN());
        }
        report.runs = run + 1;
        measuredByAll = std::min(measuredByAll, count);
        // A short run ends the test. With 5 expected and 3 delivered in the second run, the report
        // says 2 runs and keeps 3 records.
        if (count < expected)
            break;
    }
    // Cutting to the shortest run leaves records that hold a value from every run made.
    records.resize(measuredByAll);
    report.measurements = records;
    report.complete = measuredByAll == expected;
    return report;
}
