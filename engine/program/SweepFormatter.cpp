// The sweep's rows: "Tesztelés", "Idő" and the rate at 30 pixels a size; its entries.
#include "engine/program/SweepFormatter.h"

#include "engine/program/Rate.h"
#include "engine/program/TextFormat.h"

namespace {

// The sizes are whole megabytes.
unsigned Megabytes(const StageData& stage)
{
    // The texts print this with %u, which needs an unsigned argument.
    return static_cast<unsigned>(stage.plan.megabytes);
}

int FirstRowY(const StageData& stage)
{
    // Index 0 puts its rows at 10 and 25, index 1 at 40 and 55, so the rows stay 15 pixels apart.
    return 30 * stage.index + 10;
}

int SecondRowY(const StageData& stage)
{
    return 30 * stage.index + 25;
}

}  // namespace

void SweepFormatter::WriteEntry(CResultEntry& entry, const StageData& stage, uint32_t ms,
                                double rate)
{
    entry.m_fRate = static_cast<float>(rate);
    FormatText(entry.m_szCaption, "%u MB, %u ms", Megabytes(stage), ms);
    FormatText(entry.m_szRate, "%f MB/s", rate);  // the double, not the stored float
}

void SweepFormatter::Starting(const MeasurementPlan&)
{
    // Entries of an earlier run stop counting before the first allocation, so a sweep that fails
    // at once leaves an empty table.
    m_table.SetCount(0);
}

void SweepFormatter::AllocationFailed(const StageData& stage)
{
    // The count needs no change here: Done has already set it to the number of sizes completed.
    FormatText(m_szLine, "Nem sikerült %u MB memóriát foglalni.", Megabytes(stage));
    m_sink.WriteAt(10, FirstRowY(stage), m_szLine);
}

void SweepFormatter::AboutToTime(const StageData& stage)
{
    FormatText(m_szLine, "Tesztelés %u MB-tal...", Megabytes(stage));
    m_sink.WriteAt(10, FirstRowY(stage), m_szLine);
}

void SweepFormatter::Timed(const StageData& stage, const TimedInterval& interval)
{
    const uint32_t elapsed = interval.ElapsedMs();
    FormatText(m_szLine, "Idő: %u ezredmásodperc", elapsed);
    m_sink.WriteAt(10, SecondRowY(stage), m_szLine);

    // The buffer is reused, so the time had to reach the sink before this overwrites it.
    FormatText(m_szLine, "%f MB/másodperc", ComputeRate(Megabytes(stage), elapsed));
    m_sink.WriteAt(250, SecondRowY(stage), m_szLine);
}

void SweepFormatter::Done(const StageData& stage, const TimedInterval& interval)
{
    // An index of 100 or more has no entry, and the count then stays as it was.
    CResultEntry* entry = m_table.Entry(stage.index);
    if (!entry)
        return;
    const uint32_t elapsed = interval.ElapsedMs();
    WriteEntry(*entry, stage, elapsed, ComputeRate(Megabytes(stage), elapsed));
    // Counted only after the entry is filled, because a new entry's fields are unset.
    m_table.SetCount(stage.index + 1);
}
