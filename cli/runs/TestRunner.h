// Runs one of the three tests through the engine, as often as asked, in one thread or in
// several at once, and builds the records from what each stage measured.
#pragma once

#include <vector>

#include "cli/CommandLine.h"
#include "cli/runs/Report.h"
#include "engine/program/MeasurementLog.h"
#include "engine/program/MeasurementPlan.h"
#include "engine/MeasurementServices.h"
#include "engine/program/ProgramTests.h"
#include "engine/program/ProgressSink.h"
#include "engine/program/ResultTable.h"
#include "engine/threads/ProcessorAffinity.h"

// Told when a run begins, so that a progress display can count runs.
class RunListener
{
public:
    virtual ~RunListener() {}
    virtual void RunStarting(int run, int runs) = 0;  // run counts from 0
};

// Runs the sweep, cache or width test of 'options' options.repeat times, with one measuring
// thread per element of 'services' (its own services, blocks and result table), all in one
// thread team: with one, in the calling thread; with more, each pinned by 'pin' (when set),
// every measurement starting in all threads at once. The records come from the stages'
// figures: with one thread the entries the test's formatter wrote; with more the aggregate,
// all threads' megabytes over the span from the first start to the last end (both clocks),
// written by the test's own entry rule, with each thread's own rates and intervals beside.
// The first thread's progress lines reach 'sink' (with several threads, while none of them
// measures). A thread that could not be pinned is named in the report's warnings. A run that
// measures less than a complete one (a block could not be allocated) ends the repeating: the
// report then has complete == false, counts the runs done and keeps only the measurements
// that every run made. 'listener' may be nullptr.
TestReport RunTest(const CliOptions& options, ProgressSink& sink, RunListener* listener,
                   const std::vector<MeasurementServices*>& services, const ThreadPinning& pin);

// RunTest on this machine: options.threads threads, each with the system's services over
// fresh blocks (every block of 1 MB or more fresh from the system in every run, as on
// Windows) and pinned to a processor of its own when there is more than one.
TestReport RunOnThisMachine(const CliOptions& options, ProgressSink& sink, RunListener* listener);

// A result table of its own, as the window's view holds one; large, so best kept on the heap.
struct TableStorage
{
    CResultEntry entries[kResultCapacity];
    int count = 0;
};

// The engine's settings of the sweep, cache or width test of 'options'.
TestSettings SettingsFor(const CliOptions& options);

// One run of the sweep, cache or width test of 'options' into 'table' through the test's own
// formatter; returns the stages it measured, with their intervals on both clocks.
std::vector<MeasurementLog::Stage> RunTestOnce(const CliOptions& options, ResultTable& table,
                                               ProgressSink& sink, MeasurementServices& services);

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

// The test's parameters as typed values, in the order of the command line, and the thread
// count.
ReportValue TestParameters(const CliOptions& options);
