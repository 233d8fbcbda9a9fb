// Runs one of the three tests in several threads at once, each with its own blocks, and sums
// their measurements up.
#pragma once

#include <vector>

#include "cli/CommandLine.h"
#include "cli/runs/ClockRecorder.h"
#include "cli/runs/Report.h"
#include "cli/runs/TestRunner.h"
#include "cli/threads/ProcessorAffinity.h"
#include "engine/MeasurementServices.h"
#include "engine/ProgressSink.h"

// What one measuring thread measures with: services and a precise clock of its own.
struct ThreadServices
{
    MeasurementServices* base;
    PreciseClock* precise;
};

// Runs the sweep, cache or width test of 'options' options.repeat times in one thread per
// element of 'threads', each running the engine's own procedure into a result table of its
// own. Every measurement starts in all threads at once (SynchronizedStarts). A record's
// figures are the aggregate: the megabytes of all threads, and the span from the first start
// to the last end on both clocks, with the rate and texts of AggregateEntry; each thread's own
// rates and precise intervals are kept beside them. The first thread's progress lines reach
// 'sink' while no thread measures. Each thread calls 'pin' (when set) before it measures; a
// thread that could not be pinned is named in the report's warnings. A run in which some
// thread measured less than a complete run (a block could not be allocated) ends the
// repeating, as in RunTest. 'listener' may be nullptr.
TestReport RunThreadedTest(const CliOptions& options, ProgressSink& sink, RunListener* listener,
                           const std::vector<ThreadServices>& threads, const ThreadPinning& pin);

// The test of 'options' on this machine: with the system's services and precise clock, in the
// calling thread for one thread (RunTest), else in options.threads threads, each with its own
// and pinned to a processor of its own (RunThreadedTest). 'listener' may be nullptr.
TestReport RunOnThisMachine(const CliOptions& options, ProgressSink& sink, RunListener* listener);
