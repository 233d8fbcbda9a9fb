// The regression gate on a median ratio's interval.
#include "engine/statistics/RegressionGate.h"

// Without a threshold even a figure lacking an interval passes. With failBelow at 0.95, an
// interval of 0.90 to 0.94 fails, 0.90 to 0.96 passes.
GateResult JudgeByGate(const MedianRatio& ratio, const RegressionGate& gate)
{
    if (!gate.failBelow && !gate.failAbove)
        return GateResult::Pass;
    if (!ratio.hasInterval)
        return GateResult::NoInterval;
    if (gate.failBelow && ratio.high < *gate.failBelow)
        return GateResult::FailsBelow;
    if (gate.failAbove && ratio.low > *gate.failAbove)
        return GateResult::FailsAbove;
    return GateResult::Pass;
}
