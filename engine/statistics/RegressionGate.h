// The regression gate of a pipeline: a figure fails when its whole confidence interval lies
// beyond a threshold on the ratio.
#pragma once

#include <optional>

#include "engine/statistics/MedianRatio.h"

struct RegressionGate
{
    std::optional<double> failBelow;  // fail when the whole interval lies below this ratio
    std::optional<double> failAbove;  // fail when the whole interval lies above this ratio
};

enum class GateResult
{
    Pass,        // the interval reaches the threshold, or no threshold is set
    FailsBelow,  // high end < failBelow
    FailsAbove,  // low end > failAbove
    NoInterval,  // a threshold is set but the figure has no interval: nothing to judge
};

// An interval that touches the threshold passes: only a whole interval beyond it fails.
GateResult JudgeByGate(const MedianRatio& ratio, const RegressionGate& gate);
