// The program's three tests by kind: their plans, their measurements and their formatters,
// for callers that run whichever test they are told (the console runner, the benchmarks).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/program/MeasurementObserver.h"
#include "engine/program/MeasurementPlan.h"
#include "engine/MeasurementServices.h"
#include "engine/program/ProgressSink.h"
#include "engine/program/ResultTable.h"

enum class TestKind
{
    Sweep,
    Cache,
    TransferWidth,
};

// A test and its parameters, as its dialog or question gives them.
struct TestSettings
{
    TestKind kind;
    int startMB, endMB, stepMB;  // the sweep's
    int l1KB, l2KB;              // the cache test's
    bool allowMmx;               // the transfer width test's answer
};

// What one run of the test measures (the width test's fourth stage needs both the answer
// and a processor with MMX).
MeasurementPlan PlanTest(const TestSettings& settings, bool hasMmx);

// Runs the test's measurement (MeasureSweep, MeasureCacheTest or MeasureTransferWidth).
void MeasureTest(const TestSettings& settings, MeasurementServices& services,
                 MeasurementObserver& observer, int thread);

// The test's formatter over 'table' and 'sink' (the sweep formats its rows in 'line').
std::unique_ptr<MeasurementObserver> MakeTestFormatter(TestKind kind, ResultTable& table,
                                                       ProgressSink& sink, char (&line)[100]);

// Fills 'entry' as the test fills the entry of a stage that took 'ms' at 'rate'.
void WriteTestEntry(TestKind kind, CResultEntry& entry, const StageData& stage, uint32_t ms,
                    double rate);
