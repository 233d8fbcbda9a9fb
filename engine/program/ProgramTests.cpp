// The choice between the three tests, made in one place.
#include "engine/program/ProgramTests.h"

#include "engine/program/CacheFormatter.h"
#include "engine/program/CacheMeasurement.h"
#include "engine/program/SweepFormatter.h"
#include "engine/program/TransferWidthMeasurement.h"
#include "engine/program/VirtualMemorySweep.h"
#include "engine/program/WidthFormatter.h"

// Picks one of three tests by its TestKind and forwards to that test's own code: PlanTest builds
// the stages, MeasureTest runs them, MakeTestFormatter builds an observer that turns the run's
// events into lines and entries, and WriteTestEntry fills a single entry. The switches name every
// TestKind and have no default, so the code after a switch is reached just by a value outside the
// enumeration. The kind given for a formatter has to match the one in the settings, because each
// formatter reads stages by its own test's rules.
MeasurementPlan PlanTest(const TestSettings& settings, bool hasMmx)
{
    switch (settings.kind) {
    case TestKind::Sweep:
        return PlanSweep(settings.startMB, settings.endMB, settings.stepMB);
    case TestKind::Cache:
        return PlanCacheTest(settings.l1KB, settings.l2KB);
    case TestKind::TransferWidth:
        return PlanTransferWidthTest(settings.allowMmx && hasMmx);
    }
    return MeasurementPlan();
}

void MeasureTest(const TestSettings& settings, MeasurementServices& services,
                 MeasurementObserver& observer, int thread)
{
    switch (settings.kind) {
    case TestKind::Sweep:
        MeasureSweep(settings.startMB, settings.endMB, settings.stepMB, services, observer, thread);
        break;
    case TestKind::Cache:
        MeasureCacheTest(settings.l1KB, settings.l2KB, services, observer, thread);
        break;
    case TestKind::TransferWidth:
        // Passes on the answer alone, because MeasureTransferWidth asks the services about MMX
        // itself; PlanTest agrees with it when its hasMmx equals services.HasMmx().
        MeasureTransferWidth(settings.allowMmx, services, observer, thread);
        break;
    }
}

std::unique_ptr<MeasurementObserver> MakeTestFormatter(TestKind kind, ResultTable& table,
                                                       ProgressSink& sink, char (&line)[100])
{
    switch (kind) {
    case TestKind::Sweep:
        // The sweep's formatter keeps references to the table, the sink and the line buffer, so
        // all three must outlive it.
        return std::unique_ptr<MeasurementObserver>(new SweepFormatter(table, sink, line));
    case TestKind::Cache:
        return std::unique_ptr<MeasurementObserver>(new CacheFormatter(table, sink));
    case TestKind::TransferWidth:
        return std::unique_ptr<MeasurementObserver>(new WidthFormatter(table, sink));
    }
    return nullptr;
}

void WriteTestEntry(TestKind kind, CResultEntry& entry, const StageData& stage, uint32_t ms,
                    double rate)
{
    switch (kind) {
    case TestKind::Sweep:
        SweepFormatter::WriteEntry(entry, stage, ms, rate);
        break;
    case TestKind::Cache:
        CacheFormatter::WriteEntry(entry, stage, ms, rate);
        break;
    case TestKind::TransferWidth:
        WidthFormatter::WriteEntry(entry, stage, ms, rate);
        break;
    }
}
