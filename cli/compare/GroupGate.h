// compare's gate over a group: a report fails where its speed against the group's median lies
// beyond --fail-below or --fail-above.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/statistics/RegressionGate.h"

struct GroupFigure;
struct GroupResult;

// A group has no intervals: each report's median against the group's median is all there is,
// so a judged figure fails when that speed (the ratio for rates, its inverse for latencies)
// lies below failBelow or above failAbove.
struct GroupGateFailure
{
    size_t report;                 // in the group's order
    std::vector<size_t> below;     // the group's figures (GroupResult::figures) below, furthest first
    std::vector<size_t> above;     // and above
    size_t judged = 0;             // the report's figures the gate judged
};

// The speed of report 'report' in figure 'f' against the group's median; NaN where missing.
double GroupSpeed(const GroupFigure& f, size_t report);

// A speed beside the thresholds: Pass, FailsBelow or FailsAbove (below wins when both).
GateResult JudgeGroupSpeed(double speed, const RegressionGate& gate);

// Whether any judged figure of any report has a speed, i.e. whether the gate has anything to
// judge.
bool GroupGateCanJudge(const GroupResult& group);

// The reports the gate fails, in the group's order.
std::vector<GroupGateFailure> GroupGateFailures(const GroupResult& group, const RegressionGate& gate);

// One line naming the report (by file) and its worst figure each way, e.g. "node7.json: speed below
// 0.9500 of the group's median in 2 of 26 figures, the furthest 65536 KB copy_mb_s at 0.7012".
std::string GroupGateFailureLine(const GroupResult& group, const GroupGateFailure& failure,
                                 const RegressionGate& gate);
