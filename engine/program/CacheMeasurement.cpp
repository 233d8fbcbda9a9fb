// The cache and main memory test: three stages of ping-pong copies, as its plan gives them.
#include "engine/program/CacheMeasurement.h"

#include <cstdint>

#include "engine/program/CacheFormatter.h"
#include "engine/Kernels.h"

void MeasureCacheTest(int nL1KB, int nL2KB, MeasurementServices& services,
                      MeasurementObserver& observer, int thread)
{
    const MeasurementPlan plan = PlanCacheTest(nL1KB, nL2KB);
    observer.Starting(plan);
    for (int index = 0; index < plan.count; ++index) {
        const StageData stage = {index, thread, plan.stages[index]};
        // Kept signed in 64 bits so that the plan's -1, for sizes that give no block, can still be
        // told apart below.
        const int64_t bytes = stage.plan.blockBytes;

        observer.AboutToAllocate(stage);
        // A negative size would become a huge size_t, so it skips the allocation and counts as a
        // failure.
        void* first = bytes >= 0 ? services.Allocate(static_cast<size_t>(bytes)) : nullptr;
        void* second = first ? services.Allocate(static_cast<size_t>(bytes)) : nullptr;
        // The second block is only asked for when the first was had, so this one test covers a bad
        // size and either failed allocation.
        if (!second) {
            if (first)
                services.Release(first);
            observer.AllocationFailed(stage);
            // The index equals the stages completed before this one: failing at index 1 reports 1.
            observer.Finished(index, false);
            return;
        }

        // Told before the clock is read, so the observer's work stays out of the measured time.
        observer.AboutToTime(stage);
        const ClockReading start = services.BeginTimed();
        PingPongCopy(first, second, static_cast<uint32_t>(bytes), stage.plan.repeats);
        const TimedInterval interval = services.EndTimed(start);

        observer.Timed(stage, interval);
        services.Release(first);
        services.Release(second);
        observer.Done(stage, interval);
    }
    observer.Finished(plan.count, true);
}

void RunCacheTest(ResultTable& table, int nL1KB, int nL2KB, ProgressSink& sink,
                  MeasurementServices& services)
{
    CacheFormatter formatter(table, sink);
    MeasureCacheTest(nL1KB, nL2KB, services, formatter, 0);
}
