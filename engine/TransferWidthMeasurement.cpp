// The transfer width test: its plan's stages, each timed by TimeWidthCopy.
#include "engine/TransferWidthMeasurement.h"

#include <cstdint>

#include "engine/MeasurementPlan.h"
#include "engine/Rate.h"
#include "engine/TextFormat.h"
#include "engine/TimeWidthCopy.h"

namespace {

// The lines and the caption of each stage, in the order of the plan's widths.
struct WidthStageTexts
{
    const char* lineBefore;
    const char* lineAfter;
    const char* caption;
};

const WidthStageTexts kStages[] = {
    {"Tesztelés 8 bites adatokkal...", "8 bites kész.", "8 bites átvitel"},
    {"Tesztelés 16 bites adatokkal...", "16 bites kész.", "16 bites átvitel"},
    {"Tesztelés 32 bites adatokkal...", "32 bites kész.", "32 bites átvitel"},
    {"Tesztelés 64 bites(MMX) adatokkal...", "64 bites kész.", "64 bites(MMX) átvitel"},
};

// The 8-, 16- and 32-bit stages always run; the count is set once they are done.
const int kStagesAlwaysRun = 3;

// Runs the stage that fills entry k; false when its blocks could not be allocated.
bool RunStage(ResultTable& table, int k, const StagePlan& planned, ProgressSink& sink,
              MeasurementServices& services)
{
    const WidthStageTexts& texts = kStages[k];
    sink.WriteAt(10, 10 + 40 * k, texts.lineBefore);

    bool allocated = false;
    const uint32_t ms = TimeWidthCopy(planned.width, static_cast<uint32_t>(planned.blockBytes),
                                      planned.repeats, &allocated, services);
    if (!allocated) {
        char line[100];
        FormatText(line, "Nem sikerült két %u bájtos blokkot foglalni.",
                   static_cast<unsigned>(planned.blockBytes));
        sink.WriteAt(10, 25 + 40 * k, line);
        return false;
    }
    sink.WriteAt(10, 25 + 40 * k, texts.lineAfter);

    CResultEntry* entry = table.Entry(k);
    entry->m_fRate = static_cast<float>(ComputeRate(planned.megabytes, ms));
    FormatText(entry->m_szCaption, "%s", texts.caption);
    FormatText(entry->m_szRate, "%fMB/s", static_cast<double>(entry->m_fRate));
    return true;
}

}  // namespace

void RunTransferWidthTest(ResultTable& table, bool bAllowMmx, ProgressSink& sink,
                          MeasurementServices& services)
{
    // The user's answer allows MMX; the processor must have it too, or the stage is left out.
    const MeasurementPlan plan = PlanTransferWidthTest(bAllowMmx && services.HasMmx());
    for (int k = 0; k < plan.count; ++k) {
        if (!RunStage(table, k, plan.stages[k], sink, services)) {
            table.SetCount(k);
            return;
        }
        if (k + 1 >= kStagesAlwaysRun)
            table.SetCount(k + 1);
    }
}
