// What a test measures, stage by stage, worked out before it runs: the plan that its
// procedure follows, and that the console runner and the benchmarks read instead of working
// the figures out again.
#pragma once

#include <cstdint>

#include "engine/program/ResultTable.h"

// One stage: one timed measurement, one entry of the result table.
struct StagePlan
{
    int64_t blockBytes;   // the size of each of the stage's blocks; -1 when the sizes give none
    int blocks;           // blocks the stage holds at once: 1 for a fill, 2 for a copy
    uint32_t repeats;     // kernel runs between the clock readings: the ping-pong repeats or
                          // copy passes (1 for the sweep's single fill)
    double megabytes;     // megabytes counted: a fill counts each byte once, a copy twice
    int progressLines;    // lines the stage writes when it runs to its end
    unsigned width;       // the transfer width test's element width in bits; 0 elsewhere
};

// The stages of one run, in the order of their entries (at most one per entry).
struct MeasurementPlan
{
    int count = 0;
    StagePlan stages[kResultCapacity] = {};

    // The lines a run writes that measures every stage.
    int ProgressLines() const;
};

// The sweep: one fill per size from start to end, as SweepSizes yields them (nothing for
// sizes the sweep cannot measure).
MeasurementPlan PlanSweep(int nStartMB, int nEndMB, int nStepMB);

// The cache test: the L1, L2 and main memory stages. Their megabytes are held in single
// precision, as the test stores them; for every size the dialog accepts they are exact.
MeasurementPlan PlanCacheTest(int nL1KB, int nL2KB);

// The transfer width test: 2 MB copied 50 times at 8, 16 and 32 bits, and at 64 bits
// through MMX when 'withMmx'.
MeasurementPlan PlanTransferWidthTest(bool withMmx);
