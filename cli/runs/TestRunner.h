// Runs one of the three tests through the engine, as often as asked, and gathers the
// records: the engine's entries of every run with the precise time of each kernel call.
#pragma once

#include "cli/CommandLine.h"
#include "cli/runs/ClockRecorder.h"
#include "cli/runs/Report.h"
#include "engine/MeasurementPlan.h"
#include "engine/MeasurementServices.h"
#include "engine/ProgressSink.h"
#include "engine/ResultTable.h"

// Told when a run begins, so that a progress display can count runs.
class RunListener
{
public:
    virtual ~RunListener() {}
    virtual void RunStarting(int run, int runs) = 0;  // run counts from 0
};

// Runs the sweep, cache or width test of 'options' options.repeat times with the engine's
// own procedures over 'base' (the program's clock, heap and MMX check), recording the precise
// clock beside the program's. A run that measures less than a complete one (a block could not
// be allocated) ends the repeating: the report then has complete == false, counts the runs
// done and keeps only the measurements that every run made. 'listener' may be nullptr.
TestReport RunTest(const CliOptions& options, ProgressSink& sink, RunListener* listener,
                   MeasurementServices& base, PreciseClock& precise);

// A result table of its own, as the window's view holds one; large, so best kept on the heap.
struct TableStorage
{
    CResultEntry entries[kResultCapacity];
    int count = 0;
};

// One run of the sweep, cache or width test of 'options' into 'table' with the engine's own
// procedure; no other command runs anything.
void RunTestOnce(const CliOptions& options, ResultTable& table, ProgressSink& sink,
                 MeasurementServices& services);

// The engine's plan of one run of the sweep, cache or width test of 'options' (the width
// test's fourth stage needs both --mmx and a processor with MMX): how many measurements a
// complete run makes, their megabytes and their progress lines. Empty for other commands.
MeasurementPlan PlanFor(const CliOptions& options, bool hasMmx);

// The records of a test's plan, each counting 'threads' times the stage's megabytes, and a
// report of the test that holds nothing measured yet.
TestReport StartReport(const CliOptions& options, const MeasurementPlan& plan, int threads);

// Adds one run's entry to its record: its texts (as UTF-8) replace the last run's, its rate
// and both clocks' elapsed times join the others.
void AddRun(MeasurementRecord& record, const CResultEntry& entry, uint32_t elapsedMs,
            double elapsedUs);

// Keeps the first 'measuredByAll' records (and entries of the last table): those that every
// run measured; the report is complete when that is all of them.
void KeepWhatEveryRunMeasured(TestReport& report, int measuredByAll);

// The test's parameters as JSON name and value texts, in the order of the command line, and
// the thread count.
std::vector<std::pair<std::string, std::string>> TestParameters(const CliOptions& options);
