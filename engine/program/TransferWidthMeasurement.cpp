// The transfer width test: its plan's stages, each timed by TimeWidthCopy.
#include "engine/program/TransferWidthMeasurement.h"

#include <cstdint>

#include "engine/program/TimeWidthCopy.h"
#include "engine/program/WidthFormatter.h"

void MeasureTransferWidth(bool bAllowMmx, MeasurementServices& services,
                          MeasurementObserver& observer, int thread)
{
    // The user's answer allows MMX; the processor must have it too, or the stage is left out.
    const MeasurementPlan plan = PlanTransferWidthTest(bAllowMmx && services.HasMmx());
    observer.Starting(plan);
    for (int index = 0; index < plan.count; ++index) {
        const StageData stage = {index, thread, plan.stages[index]};
        observer.AboutToAllocate(stage);
        TimedInterval interval;
        if (!TimeWidthCopyInterval(stage.plan.width, static_cast<uint32_t>(stage.plan.blockBytes),
                                   stage.plan.repeats, services, interval)) {
            observer.AllocationFailed(stage);
            observer.Finished(index, false);
            return;
        }
        observer.Timed(stage, interval);
        observer.Done(stage, interval);
    }
    observer.Finished(plan.count, true);
}

void RunTransferWidthTest(ResultTable& table, bool bAllowMmx, ProgressSink& sink,
                          MeasurementServices& services)
{
    WidthFormatter formatter(table, sink);
    MeasureTransferWidth(bAllowMmx, services, formatter, 0);
}
