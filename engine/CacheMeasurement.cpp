// The cache and main memory test: three stages of ping-pong copies, as its plan gives them.
#include "engine/CacheMeasurement.h"

#include <cstdint>

#include "engine/Kernels.h"
#include "engine/MeasurementPlan.h"
#include "engine/Rate.h"
#include "engine/TextFormat.h"

namespace {

// What each stage writes: its first line, where the two lines go, its rate text.
struct CacheStageTexts
{
    const char* firstLine;
    int firstLineY;
    int doneLineY;
    const char* rateFormat;
};

// Indexed by the plan's stage number, so the rows must stay in the plan's order and there must be
// one for each stage it counts.
const CacheStageTexts kStages[] = {
    {"L1 cache használata...tesztelés...", 10, 25, "L1 Átvitel: %fMB/s"},
    {"L2 cache használata...tesztelés...", 50, 65, "L2 Átvitel: %fMB/s"},
    {"Központi memória használata...tesztelés...", 90, 105, "Közpmem Átvitel: %fMB/s"},
};

}  // namespace

void RunCacheTest(ResultTable& table, int nL1KB, int nL2KB, ProgressSink& sink,
                  MeasurementServices& services)
{
    const MeasurementPlan plan = PlanCacheTest(nL1KB, nL2KB);
    for (int stage = 0; stage < plan.count; ++stage) {
        const CacheStageTexts& s = kStages[stage];
        const StagePlan& planned = plan.stages[stage];

        // A negative planned size asks for no memory and takes the same path as a failed
        // allocation.
        void* first = planned.blockBytes >= 0 ? services.Allocate(static_cast<size_t>(planned.blockBytes))
                                           : nullptr;
        void* second = first ? services.Allocate(static_cast<size_t>(planned.blockBytes)) : nullptr;
        // The second block is also null when the first could not be had, so this one test covers
        // both failures and only the first may need releasing.
        if (!second) {
            if (first)
                services.Release(first);
            char line[100];
            FormatText(line, "Nem sikerült két %u bájtos blokkot foglalni.",
                       static_cast<unsigned>(planned.blockBytes));
            sink.WriteAt(10, s.firstLineY, line);
            // The stage index equals the number of stages finished: a failure at stage 1 sets the
            // count to 1 and keeps entry 0.
            table.SetCount(stage);
            return;
        }

        sink.WriteAt(10, s.firstLineY, s.firstLine);

        // Only the copy lies between the two readings; allocation and progress output stay
        // outside, or their cost would lower the rate.
        const uint32_t t0 = services.ReadClockMs();
        PingPongCopy(first, second, static_cast<uint32_t>(planned.blockBytes), planned.repeats);
        const uint32_t t1 = services.ReadClockMs();
        // Unsigned subtraction stays right when the millisecond count wraps once: from 4294967290
        // to 10 gives 16.
        const uint32_t elapsed = t1 - t0;

        sink.WriteAt(10, s.doneLineY, "Teszt kész.");
        services.Release(first);
        services.Release(second);

        CResultEntry* entry = table.Entry(stage);
        entry->m_fRate = static_cast<float>(ComputeRate(planned.megabytes, elapsed));
        FormatText(entry->m_szCaption, "Idő: %ums, %u teszt", elapsed, planned.repeats);
        // The text shows the digits of the stored single-precision value.
        FormatText(entry->m_szRate, s.rateFormat, static_cast<double>(entry->m_fRate));
    }
    table.SetCount(plan.count);
}
