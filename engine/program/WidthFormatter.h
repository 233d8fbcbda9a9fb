// The transfer width test's texts: a line before and after each stage, and its entries.
#pragma once

#include <cstdint>

#include "engine/program/MeasurementObserver.h"
#include "engine/program/ProgressSink.h"
#include "engine/program/ResultTable.h"

// Writes each stage's first line before its blocks are allocated and its second once they
// are given back, fills the stage's entry, and sets the count once the three stages that
// always run are done (and again after the MMX stage).
class WidthFormatter final : public MeasurementObserver
{
public:
    WidthFormatter(ResultTable& table, ProgressSink& sink) : m_table(table), m_sink(sink) {}

    // The entry of a stage that took 'ms' at 'rate': the stage's caption and "%fMB/s" with
    // the digits of the stored single-precision value.
    static void WriteEntry(CResultEntry& entry, const StageData& stage, uint32_t ms, double rate);

    void AboutToAllocate(const StageData& stage) override;
    void AllocationFailed(const StageData& stage) override;
    void Done(const StageData& stage, const TimedInterval& interval) override;

private:
    ResultTable& m_table;
    ProgressSink& m_sink;
};
