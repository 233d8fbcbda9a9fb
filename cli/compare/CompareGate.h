// compare as a regression gate: --fail-below and --fail-above judged on each figure's interval.
#pragma once

#include <string>
#include <vector>

#include "cli/compare/CompareReports.h"
#include "engine/statistics/RegressionGate.h"

// The gate judges speed: B/A for figures better higher, A/B for those better lower, so that
// --fail-below 0.95 fails a figure that is surely more than 5 % slower, whichever way it is
// better. Only the judged figures count (the precise rate, not the stored one beside it). One
// line per figure whose whole interval lies beyond a threshold, e.g.
// "16 KB copy_mb_s: speed 0.8012 (0.7905 to 0.8121) lies below 0.95".
std::vector<std::string> GateFailures(const Comparison& comparison, const RegressionGate& gate);

// Whether any judged figure has an interval, i.e. whether the gate has anything to judge.
bool GateCanJudge(const Comparison& comparison);

// The interval turned to speed: itself for rates, inverted for latencies.
MedianRatio SpeedRatio(const ComparedFigure& figure);

// Why a figure fails: "speed 0.8012 (0.7905 to 0.8121) lies below 0.9500", for a result of
// FailsBelow or FailsAbove.
std::string GateFailureText(const MedianRatio& speed, GateResult result,
                            const RegressionGate& gate);

// A threshold as the gate's lines write it, with four decimals.
std::string GateThresholdText(double threshold);
