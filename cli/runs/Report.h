// What a run of tarvolen-cli reports: one record per measurement (per bar of the window's
// chart) with the figures of every run, and the summary figures derived from them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/program/ResultTable.h"
#include "engine/machine/Placement.h"
#include "engine/statistics/SampleSummary.h"  // MedianOf, PreciseRate and the others
#include "report/ReportValue.h"

struct MeasurementRecord
{
    std::string caption;              // the entry's first line, UTF-8, from the last run
    std::string rateText;             // its second line, UTF-8, from the last run
    double megabytes = 0;             // megabytes counted by the program's convention
    std::vector<float> rates;         // the stored rate (MB/s) of every run, in run order
    std::vector<uint32_t> elapsedMs;  // the program's whole milliseconds of every run
    std::vector<double> elapsedUs;    // the same interval on the precise clock, microseconds

    // With several threads the figures above are the total: the megabytes of all threads
    // over the slowest thread's own interval. Each thread's own figures are kept here,
    // [thread][run], and per run the span from the first start to the last end and the start
    // skew (latest start minus earliest); with one thread these stay empty.
    std::vector<std::vector<float>> threadRates;       // the stored rate of its own entry
    std::vector<std::vector<double>> threadElapsedUs;  // its own interval on the precise clock
    std::vector<double> spanUs;
    std::vector<double> startSkewUs;

    // megabytes / elapsed time on the precise clock, one per run; NaN for an interval that
    // the precise clock saw as 0.
    std::vector<double> PreciseRates() const;
    // One thread's share of the megabytes over its own precise intervals, one per run.
    std::vector<double> ThreadPreciseRates(size_t thread) const;
};

struct TestReport
{
    std::string test;                                        // "sweep", "cache", "width"
    ReportValue parameters = ReportValue::Object();  // as asked, typed, in the command line's order
    int runs = 0;
    int threads = 1;                              // measuring threads, each with its own blocks
    Placement placement;                          // --placement, and each thread's processor
    std::vector<int> threadProcessors;            // (empty for one unpinned thread)
    std::vector<MeasurementRecord> measurements;  // those that every run completed
    // The last run's result table as the window would hold it (with several threads: the
    // aggregate entries), for the bar chart; as many entries as measurements.
    std::vector<CResultEntry> lastTable;
    std::vector<std::string> warnings;            // one sentence each
    bool complete = true;                          // every run measured all it should have
    std::string startFailure;                      // "N threads could not be started: ...":
                                                   // nothing was measured

    // The machine (cli/machine/MachineSection.h) and the self-checks, written first when set;
    // null (and empty) leave them out.
    ReportValue machine;
    std::string machineText;
    ReportValue selfChecks;
    std::string selfCheckText;
};
