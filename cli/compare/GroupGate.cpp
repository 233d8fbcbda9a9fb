// The gate over each report's speed against the group's median.
#include "cli/compare/GroupGate.h"

#include <algorithm>
#include <cmath>

#include "cli/compare/CompareGate.h"
#include "cli/compare/GroupFormats.h"
#include "report/NumberText.h"

// Turns each report's ratio to the group's median into a speed where higher is better, and judges
// it against two optional thresholds. GroupGateFailures lists, per report, the figures that fail
// each way, furthest first; GroupGateFailureLine relies on that order, quoting the first of each
// list as the worst. The lists hold indices into the group's figures, so a failure only makes
// sense beside the GroupResult it came from.
double GroupSpeed(const GroupFigure& f, size_t report)
{
    // A latency of 1.25 times the median gives 1 / 1.25 = 0.8, so a low speed means worse for both
    // kinds of figure. A latency ratio of 0 gives infinity, which callers drop with std::isfinite.
    const double ratio = f.stats.members[report].ratioToGroup;
    return f.better == Better::Lower ? 1 / ratio : ratio;
}

GateResult JudgeGroupSpeed(double speed, const RegressionGate& gate)
{
    // Both tests are strict: with failBelow at 0.95, a speed of exactly 0.95 passes. NaN fails
    // neither test and would end as Pass, so callers must sort it out first.
    if (gate.failBelow && speed < *gate.failBelow)
        return GateResult::FailsBelow;
    if (gate.failAbove && speed > *gate.failAbove)
        return GateResult::FailsAbove;
    return GateResult::Pass;
}

bool GroupGateCanJudge(const GroupResult& group)
{
    for (const GroupFigure& f : group.figures)
        if (f.judged)
            for (size_t i = 0; i < f.stats.members.size(); ++i)
                if (std::isfinite(GroupSpeed(f, i)))
                    return true;
    return false;
}

std::vector<GroupGateFailure> GroupGateFailures(const GroupResult& group, const RegressionGate& gate)
{
    std::vector<GroupGateFailure> reports(group.labels.size());
    for (size_t i = 0; i < reports.size(); ++i)
        reports[i].report = i;
    for (size_t f = 0; f < group.figures.size(); ++f) {
        if (!group.figures[f].judged)
            continue;
        for (size_t i = 0; i < reports.size(); ++i) {
            const double speed = GroupSpeed(group.figures[f], i);
            if (!std::isfinite(speed))
                continue;
            // Counted before the verdict, so passing figures are included; this is the total in "2
            // of 26 figures".
            ++reports[i].judged;
            const GateResult result = JudgeGroupSpeed(speed, gate);
            if (result == GateResult::FailsBelow)
                reports[i].below.push_back(f);
            else if (result == GateResult::FailsAbove)
                reports[i].above.push_back(f);
        }
    }
    std::vector<GroupGateFailure> failed;
    for (GroupGateFailure& report : reports) {
        if (report.below.empty() && report.above.empty())
            continue;
        const size_t i = report.report;
        const auto speedOf = [&](size_t f) { return GroupSpeed(group.figures[f], i); };
        std::stable_sort(report.below.begin(), report.below.end(),
                         [&](size_t x, size_t y) { return speedOf(x) < speedOf(y); });
        std::stable_sort(report.above.begin(), report.above.end(),
                         [&](size_t x, size_t y) { return speedOf(x) > speedOf(y); });
        failed.push_back(std::move(report));
    }
    return failed;
}

namespace {

std::string Clause(const GroupResult& group, const GroupGateFailure& failure, const std::vector<size_t>& figures,
                   const char* way, double threshold)
{
    // The list must not be empty, as front() needs an element.
    const GroupFigure& furthest = group.figures[figures.front()];
    return std::string("speed ") + way + " " + GateThresholdText(threshold) + " of the group's median in " +
           std::to_string(figures.size()) + " of " + std::to_string(failure.judged) +
           (failure.judged == 1 ? " figure" : " figures") + ", the furthest " + furthest.measurement + " " +
           furthest.figure + " at " + FixedText(GroupSpeed(furthest, failure.report), 4, "-");
}

}  // namespace

std::string GroupGateFailureLine(const GroupResult& group, const GroupGateFailure& failure,
                                 const RegressionGate& gate)
{
    std::string line = group.files[failure.report] + ": ";
    // A filled list implies its threshold was set, provided 'gate' is the one GroupGateFailures
    // judged with.
    if (!failure.below.empty())
        line += Clause(group, failure, failure.below, "below", *gate.failBelow);
    if (!failure.above.empty())
        line += (failure.below.empty() ? "" : "; ") + Clause(group, failure, failure.above, "above", *gate.failAbove);
    return line;
}
