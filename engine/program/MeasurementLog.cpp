// The log's notes and the events it passes on.
#include "engine/program/MeasurementLog.h"

void MeasurementLog::Starting(const MeasurementPlan& plan)
{
    // Drops an earlier run's stages, so one log can serve several runs in turn.
    m_stages.clear();
    m_stages.reserve(static_cast<size_t>(plan.count));  // noting a stage then allocates nothing
    // Stays false until Finished says otherwise, so a run still under way never looks complete.
    m_complete = false;
    if (m_next)
        m_next->Starting(plan);
}

void MeasurementLog::AboutToAllocate(const StageData& stage)
{
    if (m_next)
        m_next->AboutToAllocate(stage);
}

void MeasurementLog::AllocationFailed(const StageData& stage)
{
    if (m_next)
        m_next->AllocationFailed(stage);
}

void MeasurementLog::AboutToTime(const StageData& stage)
{
    if (m_next)
        m_next->AboutToTime(stage);
}

void MeasurementLog::Timed(const StageData& stage, const TimedInterval& interval)
{
    if (m_next)
        m_next->Timed(stage, interval);
}

void MeasurementLog::Done(const StageData& stage, const TimedInterval& interval)
{
    // Noted before the event is passed on, so the next observer already finds this stage in
    // Stages().
    m_stages.push_back({stage, interval});
    if (m_next)
        m_next->Done(stage, interval);
}

void MeasurementLog::Finished(int measured, bool complete)
{
    // False after a failed allocation, while the stages done before it stay in the log.
    m_complete = complete;
    if (m_next)
        m_next->Finished(measured, complete);
}
