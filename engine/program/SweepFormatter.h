// The virtual memory sweep's texts: its progress rows and its result entries.
#pragma once

#include <cstdint>

#include "engine/program/MeasurementObserver.h"
#include "engine/program/ProgressSink.h"
#include "engine/program/ResultTable.h"

// Writes the sweep's rows through the sink, formatted in szLine, as its events come, and
// appends one entry per size: the count is 0 when the sweep starts and then counts the
// complete entries.
class SweepFormatter final : public MeasurementObserver
{
public:
    SweepFormatter(ResultTable& table, ProgressSink& sink, char (&szLine)[100])
        : m_table(table), m_sink(sink), m_szLine(szLine) {}

    // The entry of a size that took 'ms' at 'rate': "%u MB, %u ms" and "%f MB/s" with the
    // double rate, the float in m_fRate.
    static void WriteEntry(CResultEntry& entry, const StageData& stage, uint32_t ms, double rate);

    void Starting(const MeasurementPlan& plan) override;
    void AllocationFailed(const StageData& stage) override;
    void AboutToTime(const StageData& stage) override;
    void Timed(const StageData& stage, const TimedInterval& interval) override;
    void Done(const StageData& stage, const TimedInterval& interval) override;

private:
    ResultTable& m_table;
    ProgressSink& m_sink;
    char (&m_szLine)[100];
};
