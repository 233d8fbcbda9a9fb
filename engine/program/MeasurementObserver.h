// What a measurement tells as it goes: plain data per stage, event by event.
#pragma once

#include "engine/program/MeasurementPlan.h"
#include "engine/MeasurementServices.h"

// One stage of a test as one thread measures it.
struct StageData
{
    int index;        // the stage's place in its plan, and so its result entry
    int thread;       // the measuring thread, from 0
    StagePlan plan;   // block bytes, repeats, megabytes counted, element width
};

// Told of each stage's events as they happen, in this order: AboutToAllocate, then either
// AllocationFailed (the test ends there) or AboutToTime, Timed (right after the kernel, the
// blocks still held) and Done (the blocks given back). Finished ends every test. The transfer
// width test's kernel times itself: it tells Timed and Done after its blocks are given back,
// and no AboutToTime. Nothing is told inside a timed interval.
class MeasurementObserver
{
public:
    virtual ~MeasurementObserver() {}

    virtual void Starting(const MeasurementPlan&) {}
    virtual void AboutToAllocate(const StageData&) {}
    virtual void AllocationFailed(const StageData&) {}
    virtual void AboutToTime(const StageData&) {}
    virtual void Timed(const StageData&, const TimedInterval&) {}
    virtual void Done(const StageData&, const TimedInterval&) {}
    // 'measured' stages of the plan were done; all of them when 'complete'.
    virtual void Finished(int /*measured*/, bool /*complete*/) {}
};
