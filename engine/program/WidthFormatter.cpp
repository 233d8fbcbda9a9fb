// The transfer width test's lines at 40 pixels a stage, and its entries.
#include "engine/program/WidthFormatter.h"

#include "engine/program/Rate.h"
#include "engine/program/TextFormat.h"

namespace {

// The lines and the caption of each stage, in the order of the plan's widths.
struct WidthStageTexts
{
    const char* lineBefore;
    const char* lineAfter;
    const char* caption;
};

// Indexed by stage.index, so the rows must keep the order of the plan's stages.
const WidthStageTexts kStages[] = {
    {"Tesztelés 8 bites adatokkal...", "8 bites kész.", "8 bites átvitel"},
    {"Tesztelés 16 bites adatokkal...", "16 bites kész.", "16 bites átvitel"},
    {"Tesztelés 32 bites adatokkal...", "32 bites kész.", "32 bites átvitel"},
    {"Tesztelés 64 bites(MMX) adatokkal...", "64 bites kész.", "64 bites(MMX) átvitel"},
};
// Computed from the table, so the bounds check in TextsOf follows when a row is added.
const int kStageCount = sizeof kStages / sizeof kStages[0];

// The 8-, 16- and 32-bit stages always run; the count is set once they are done.
const int kStagesAlwaysRun = 3;

const WidthStageTexts* TextsOf(const StageData& stage)
{
    return stage.index >= 0 && stage.index < kStageCount ? &kStages[stage.index] : nullptr;
}

}  // namespace

void WidthFormatter::WriteEntry(CResultEntry& entry, const StageData& stage, uint32_t,
                                double rate)
{
    // A stage without texts leaves the entry untouched, unset fields included.
    const WidthStageTexts* texts = TextsOf(stage);
    if (!texts)
        return;
    entry.m_fRate = static_cast<float>(rate);
    FormatText(entry.m_szCaption, "%s", texts->caption);
    // Prints the rounded float, so the text matches the stored value: a rate of 1234.567 reads
    // 1234.567017MB/s.
    FormatText(entry.m_szRate, "%fMB/s", static_cast<double>(entry.m_fRate));
}

void WidthFormatter::AboutToAllocate(const StageData& stage)
{
    // Stage 1 has this line at y 50 and its closing line at 65.
    if (const WidthStageTexts* texts = TextsOf(stage))
        m_sink.WriteAt(10, 10 + 40 * stage.index, texts->lineBefore);
}

void WidthFormatter::AllocationFailed(const StageData& stage)
{
    // A local buffer will do, as the sink gets the text before this returns.
    char line[100];
    FormatText(line, "Nem sikerült két %u bájtos blokkot foglalni.",
               static_cast<unsigned>(stage.plan.blockBytes));
    m_sink.WriteAt(10, 25 + 40 * stage.index, line);
    // The index equals the number of stages finished. It has to be set here because Done leaves
    // the count alone after the first two stages: a failure at index 1 gives a count of 1.
    m_table.SetCount(stage.index);
}

void WidthFormatter::Done(const StageData& stage, const TimedInterval& interval)
{
    const WidthStageTexts* texts = TextsOf(stage);
    CResultEntry* entry = m_table.Entry(stage.index);
    // Checked before anything is written, so a stage without texts or an entry prints no closing
    // line either.
    if (!texts || !entry)
        return;
    m_sink.WriteAt(10, 25 + 40 * stage.index, texts->lineAfter);
    const uint32_t elapsed = interval.ElapsedMs();
    WriteEntry(*entry, stage, elapsed, ComputeRate(stage.plan.megabytes, elapsed));
    // Indexes 0 and 1 do not touch the count; index 2 sets it to 3 and index 3 to 4.
    if (stage.index + 1 >= kStagesAlwaysRun)
        m_table.SetCount(stage.index + 1);
}
