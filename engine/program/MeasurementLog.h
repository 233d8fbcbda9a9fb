// An observer that keeps what each stage measured, and passes every event on.
#pragma once

#include <vector>

#include "engine/program/MeasurementObserver.h"

class MeasurementLog final : public MeasurementObserver
{
public:
    // One stage as measured: its data and its timed interval.
    struct Stage
    {
        StageData data;
        TimedInterval interval;
    };

    // Every event also goes to 'next' (when set), after the log has noted it.
    explicit MeasurementLog(MeasurementObserver* next = nullptr) : m_next(next) {}

    // The stages done so far, in order.
    const std::vector<Stage>& Stages() const { return m_stages; }
    // The measurement ran to its end and did every stage of its plan.
    bool Complete() const { return m_complete; }

    void Starting(const MeasurementPlan& plan) override;
    void AboutToAllocate(const StageData& stage) override;
    void AllocationFailed(const StageData& stage) override;
    void AboutToTime(const StageData& stage) override;
    void Timed(const StageData& stage, const TimedInterval& interval) override;
    void Done(const StageData& stage, const TimedInterval& interval) override;
    void Finished(int measured, bool complete) override;

private:
    MeasurementObserver* m_next;
    std::vector<Stage> m_stages;
    bool m_complete = false;
};
