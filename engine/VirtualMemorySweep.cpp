// The virtual memory sweep: one fill per size of its plan, each in a fresh block.
#include "engine/VirtualMemorySweep.h"

#include <cstdint>

#include "engine/Kernels.h"
#include "engine/MeasurementPlan.h"
#include "engine/Rate.h"
#include "engine/TextFormat.h"

// szLine is the caller's buffer, reused for each progress line, so a text must be written to the
// sink before the next one is formatted.
void RunVirtualMemorySweep(ResultTable& table, int nStartMB, int nEndMB, int nStepMB,
                           ProgressSink& sink, char (&szLine)[100],
                           MeasurementServices& services)
{
    table.SetCount(0);
    const MeasurementPlan plan = PlanSweep(nStartMB, nEndMB, nStepMB);
    for (int n = 0; n < plan.count; ++n) {
        const int64_t size = plan.stages[n].blockBytes;
        CResultEntry* entry = table.Entry(n);

        const unsigned megabytes = static_cast<unsigned>(plan.stages[n].megabytes);
        void* block = services.Allocate(static_cast<size_t>(size));
        if (!block) {
            FormatText(szLine, "Nem sikerült %u MB memóriát foglalni.", megabytes);
            sink.WriteAt(10, 30 * n + 10, szLine);
            // The count still stands at n, so the sizes measured before the failure remain valid
            // results.
            return;
        }

        FormatText(szLine, "Tesztelés %u MB-tal...", megabytes);
        sink.WriteAt(10, 30 * n + 10, szLine);

        const uint32_t t0 = services.ReadClockMs();
        // The length is passed in 32 bits, so a planned size has to stay below 4 GB or the fill
        // would be cut short.
        FillBlock(block, static_cast<uint32_t>(size));
        const uint32_t t1 = services.ReadClockMs();
        const uint32_t elapsed = t1 - t0;

        FormatText(szLine, "Idő: %u ezredmásodperc", elapsed);
        sink.WriteAt(10, 30 * n + 25, szLine);

        const double rate = ComputeRate(megabytes, elapsed);
        FormatText(szLine, "%f MB/másodperc", rate);
        sink.WriteAt(250, 30 * n + 25, szLine);

        // Released before the next size is allocated, so one block is held at a time: sizes 100,
        // 200 and 300 MB need 300 MB at the peak, not 600.
        services.Release(block);

        entry->m_fRate = static_cast<float>(rate);
        FormatText(entry->m_szCaption, "%u MB, %u ms", megabytes, elapsed);
        FormatText(entry->m_szRate, "%f MB/s", rate);  // the double, not the stored float
        // Raised only once the entry is complete, so the count never covers a half-filled one.
        table.SetCount(n + 1);
    }
}
