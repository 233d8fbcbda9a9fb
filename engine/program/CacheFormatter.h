// The cache and main memory test's texts: two progress lines a stage and its entries.
#pragma once

#include <cstdint>

#include "engine/program/MeasurementObserver.h"
#include "engine/program/ProgressSink.h"
#include "engine/program/ResultTable.h"

// Writes each stage's first line before its copies and "Teszt kész." after them, fills the
// stage's entry once its blocks are given back, and sets the count when the test ends (to
// the stages measured).
class CacheFormatter final : public MeasurementObserver
{
public:
    CacheFormatter(ResultTable& table, ProgressSink& sink) : m_table(table), m_sink(sink) {}

    // The entry of a stage that took 'ms' at 'rate': "Idő: %ums, %u teszt" and the stage's
    // rate text, which shows the digits of the stored single-precision value.
    static void WriteEntry(CResultEntry& entry, const StageData& stage, uint32_t ms, double rate);

    void AllocationFailed(const StageData& stage) override;  // in place of the first line
    void AboutToTime(const StageData& stage) override;       // the stage's first line
    void Timed(const StageData& stage, const TimedInterval& interval) override;  // "Teszt kész."
    void Done(const StageData& stage, const TimedInterval& interval) override;   // its entry
    void Finished(int measured, bool complete) override;     // the count: the stages measured

private:
    ResultTable& m_table;
    ProgressSink& m_sink;
};
