// The virtual memory sweep: one fill per size of its plan, each in a fresh block.
#include "engine/program/VirtualMemorySweep.h"

#include <cstdint>

#include "engine/Kernels.h"
#include "engine/program/SweepFormatter.h"

// Walks the planned sizes in order, timing one fill of a new block for each and telling the
// observer every step. The observer is called outside the bracket between BeginTimed and EndTimed,
// so its output does not count as fill time. A failed allocation ends the run early, and Finished
// then gets the number of completed sizes and false.
void MeasureSweep(int nStartMB, int nEndMB, int nStepMB, MeasurementServices& services,
                  MeasurementObserver& observer, int thread)
{
    const MeasurementPlan plan = PlanSweep(nStartMB, nEndMB, nStepMB);
    observer.Starting(plan);
    for (int n = 0; n < plan.count; ++n) {
        const StageData stage = {n, thread, plan.stages[n]};
        const int64_t size = stage.plan.blockBytes;

        observer.AboutToAllocate(stage);
        void* block = services.Allocate(static_cast<size_t>(size));
        if (!block) {
            observer.AllocationFailed(stage);
            observer.Finished(n, false);
            return;
        }

        observer.AboutToTime(stage);
        const ClockReading start = services.BeginTimed();
        // A size below 2048 MB fits the 32-bit count, so the cast loses nothing.
        FillBlock(block, static_cast<uint32_t>(size));
        const TimedInterval interval = services.EndTimed(start);

        observer.Timed(stage, interval);
        // Released before the next size is allocated, so the sweep holds one block at a time.
        services.Release(block);
        observer.Done(stage, interval);
    }
    observer.Finished(plan.count, true);
}

void RunVirtualMemorySweep(ResultTable& table, int nStartMB, int nEndMB, int nStepMB,
                           ProgressSink& sink, char (&szLine)[100],
                           MeasurementServices& services)
{
    SweepFormatter formatter(table, sink, szLine);
    MeasureSweep(nStartMB, nEndMB, nStepMB, services, formatter, 0);
}
