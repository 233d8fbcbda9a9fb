// The regression gate over a comparison's figures.
#include "cli/compare/CompareGate.h"

#include "report/NumberText.h"

namespace {

// Judges a comparison's figures against the gate's thresholds and words the failures. GateFailures
// turns each judged figure's interval to speed with SpeedRatio, so one pair of thresholds fits
// rates and latencies alike, and writes a line for those that fail. The intervals must have been
// filled in beforehand.
std::string Four(double value)
{
    return FixedText(value, 4, "-");
}

}  // namespace

MedianRatio SpeedRatio(const ComparedFigure& figure)
{
    MedianRatio speed = figure.interval;
    if (figure.better == Better::Lower) {
        speed.ratio = 1 / figure.interval.ratio;
        // Inverting turns the order round, so the ends change places: a latency ratio of 1.25
        // (1.20 to 1.30) becomes a speed of 0.8000 (0.7692 to 0.8333).
        speed.low = 1 / figure.interval.high;
        speed.high = 1 / figure.interval.low;
    }
    return speed;
}

bool GateCanJudge(const Comparison& comparison)
{
    for (const ComparedMeasurement& measurement : comparison.measurements)
        for (const ComparedFigure& figure : measurement.figures)
            if (figure.judged && figure.interval.hasInterval)
                return true;
    return false;
}

std::vector<std::string> GateFailures(const Comparison& comparison, const RegressionGate& gate)
{
    std::vector<std::string> lines;
    for (const ComparedMeasurement& measurement : comparison.measurements)
        for (const ComparedFigure& figure : measurement.figures) {
            if (!figure.judged)
                continue;
            const MedianRatio speed = SpeedRatio(figure);
            const GateResult result = JudgeByGate(speed, gate);
            if (result != GateResult::FailsBelow && result != GateResult::FailsAbove)
                continue;
            lines.push_back(measurement.name + " " + figure.name + ": " +
                            GateFailureText(speed, result, gate));
        }
    return lines;
}

std::string GateFailureText(const MedianRatio& speed, GateResult result,
                            const RegressionGate& gate)
{
    // Any result but FailsBelow is read as above, and the matching threshold is dereferenced, so
    // it must be set in this gate.
    const bool below = result == GateResult::FailsBelow;
    return "speed " + Four(speed.ratio) + " (" + Four(speed.low) + " to " + Four(speed.high) +
           ") lies " + (below ? "below " : "above ") +
           GateThresholdText(below ? *gate.failBelow : *gate.failAbove);
}

std::string GateThresholdText(double threshold)
{
    return Four(threshold);
}
