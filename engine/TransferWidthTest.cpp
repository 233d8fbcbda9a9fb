/*
 * Times block copies at element widths of 8, 16 and 32 bits, and at 64 bits where MMX is allowed
 * and present, and turns each time into a table entry and progress lines. RunTransferWidthTest
 * goes through the stages in order and hands each index to RunStage, which uses it for the stage's
 * texts, screen rows and result entry alike. The table's count is set apart from the entries:
 * after the three basic stages, at a failure, or after the MMX stage. Until then it keeps the
 * value it had before the test.
 */
#include "engine/TransferWidthTest.h"

#include <cstdint>

#include "engine/Rate.h"
#include "engine/TextFormat.h"
#include "engine/TimeWidthCopy.h"

namespace {

struct WidthStage
{
    unsigned width;
    const char* lineBefore;
    const char* lineAfter;
    const char* caption;
};

// The position in this array is also the entry number and the screen position, and the MMX row has
// to stay at index 3, which is run under its own condition.
const WidthStage kStages[4] = {
    {8, "Tesztelés 8 bites adatokkal...", "8 bites kész.", "8 bites átvitel"},
    {16, "Tesztelés 16 bites adatokkal...", "16 bites kész.", "16 bites átvitel"},
    {32, "Tesztelés 32 bites adatokkal...", "32 bites kész.", "32 bites átvitel"},
    {64, "Tesztelés 64 bites(MMX) adatokkal...", "64 bites kész.", "64 bites(MMX) átvitel"},
};

// Runs the stage that fills entry k; false when its blocks could not be allocated.
bool RunStage(ResultTable& table, int k, ProgressSink& sink, MeasurementServices& services)
{
    const WidthStage& stage = kStages[k];
    // Stages are 40 pixels apart with 15 between their two lines: stage 2 writes at 90 and 105.
    sink.WriteAt(10, 10 + 40 * k, stage.lineBefore);

    // Needed beside the returned time, because 0 ms is also what a failed allocation returns.
    bool allocated = false;
    const uint32_t ms = TimeWidthCopy(stage.width, kTransferWidthBlockBytes, kTransferWidthPasses,
                                      &allocated, services);
    if (!allocated) {
        char line[100];
        FormatText(line, "Nem sikerült két %u bájtos blokkot foglalni.", kTransferWidthBlockBytes);
        sink.WriteAt(10, 25 + 40 * k, line);
        return false;
    }
    sink.WriteAt(10, 25 + 40 * k, stage.lineAfter);

    CResultEntry* entry = table.Entry(k);
    entry->m_fRate = static_cast<float>(ComputeRate(kTransferWidthMegabytes, ms));
    FormatText(entry->m_szCaption, "%s", stage.caption);
    // Printed from the stored float and not from the double, so the text shows the digits of
    // m_fRate.
    FormatText(entry->m_szRate, "%fMB/s", static_cast<double>(entry->m_fRate));
    return true;
}

}  // namespace

void RunTransferWidthTest(ResultTable& table, bool bAllowMmx, ProgressSink& sink,
                          MeasurementServices& services)
{
    for (int k = 0; k < 3; ++k) {
        if (!RunStage(table, k, sink, services)) {
            // Stage k failed, so entries 0 to k - 1 are complete: a failure at 16 bits (k = 1)
            // leaves a count of 1.
            table.SetCount(k);
            return;
        }
    }
    // Set before the MMX stage is tried, so the three finished entries stay counted when that
    // stage is left out or fails.
    table.SetCount(3);

    // The user's answer allows MMX; the processor must have it too, or the stage is skipped.
    if (bAllowMmx && services.HasMmx() && RunStage(table, 3, sink, services))
        table.SetCount(4);
}
