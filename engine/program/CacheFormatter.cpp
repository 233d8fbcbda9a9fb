// The cache test's lines at 40 pixels a stage, and its entries.
#include "engine/program/CacheFormatter.h"

#include "engine/program/Rate.h"
#include "engine/program/TextFormat.h"

namespace {

// What each stage writes: its first line, where the two lines go, its rate text.
struct CacheStageTexts
{
    const char* firstLine;
    int firstLineY;
    // Fifteen pixels below the first line: stage 1 writes at 50 and 65, clear of stage 0's 10 and
    // 25.
    int doneLineY;
    // Must hold exactly one floating-point conversion, because WriteEntry passes it a single
    // double.
    const char* rateFormat;
};

const CacheStageTexts kStages[] = {
    {"L1 cache használata...tesztelés...", 10, 25, "L1 Átvitel: %fMB/s"},
    {"L2 cache használata...tesztelés...", 50, 65, "L2 Átvitel: %fMB/s"},
    {"Központi memória használata...tesztelés...", 90, 105, "Közpmem Átvitel: %fMB/s"},
};
const int kStageCount = sizeof kStages / sizeof kStages[0];

// Gives nullptr for an index outside 0 to 2, so kStages is never read out of bounds and each
// caller writes nothing for such a stage.
const CacheStageTexts* TextsOf(const StageData& stage)
{
    return stage.index >= 0 && stage.index < kStageCount ? &kStages[stage.index] : nullptr;
}

}  // namespace

void CacheFormatter::WriteEntry(CResultEntry& entry, const StageData& stage, uint32_t ms,
                                double rate)
{
    const CacheStageTexts* texts = TextsOf(stage);
    if (!texts)
        return;
    // Stored before the texts are made, since the rate text reads this narrowed value back.
    entry.m_fRate = static_cast<float>(rate);
    FormatText(entry.m_szCaption, "Idő: %ums, %u teszt", ms, stage.plan.repeats);
    // The text shows the digits of the stored single-precision value.
    FormatText(entry.m_szRate, texts->rateFormat, static_cast<double>(entry.m_fRate));
}

void CacheFormatter::AllocationFailed(const StageData& stage)
{
    const CacheStageTexts* texts = TextsOf(stage);
    if (!texts)
        return;
    char line[100];
    FormatText(line, "Nem sikerült két %u bájtos blokkot foglalni.",
               static_cast<unsigned>(stage.plan.blockBytes));
    // Takes the first line's row, still unused for this stage because AboutToTime is not told
    // after a failed allocation.
    m_sink.WriteAt(10, texts->firstLineY, line);
}

void CacheFormatter::AboutToTime(const StageData& stage)
{
    if (const CacheStageTexts* texts = TextsOf(stage))
        m_sink.WriteAt(10, texts->firstLineY, texts->firstLine);
}

void CacheFormatter::Timed(const StageData& stage, const TimedInterval&)
{
    if (const CacheStageTexts* texts = TextsOf(stage))
        m_sink.WriteAt(10, texts->doneLineY, "Teszt kész.");
}

void CacheFormatter::Done(const StageData& stage, const TimedInterval& interval)
{
    // The stage's index is also its entry's index; without an entry there is nothing to fill.
    CResultEntry* entry = m_table.Entry(stage.index);
    if (!entry)
        return;
    // Read once, so the time shown and the rate come from the same milliseconds.
    const uint32_t elapsed = interval.ElapsedMs();
    WriteEntry(*entry, stage, elapsed, ComputeRate(stage.plan.megabytes, elapsed));
}

void CacheFormatter::Finished(int measured, bool)
{
    // After a failure at the main memory stage 'measured' is 2, which covers entries 0 and 1.
    m_table.SetCount(measured);
}
