// Steps against reported levels.
#include "engine/hierarchy/LevelReconciliation.h"

#include <cmath>

#include "engine/machine/TopologyQuestions.h"

namespace {

std::string Kb(uint32_t kb)
{
    return std::to_string(kb) + " KB";
}

std::string Name(const ReportedCacheLevel& level)
{
    return "L" + std::to_string(level.level) + " (" + Kb(level.sizeKB) + ")";
}

// How far apart two sizes are, as a factor of at least 1.
double Apart(uint32_t a, uint32_t b)
{
    // Neither size may be 0, as the larger is divided by the smaller; ReconcileLevels tests for
    // that before calling. 48 against 32 gives 1.5, in either order.
    return a > b ? static_cast<double>(a) / b : static_cast<double>(b) / a;
}

}  // namespace

std::vector<ReportedCacheLevel> ReportedLevelsOf(const MachineTopology& topology)
{
    std::vector<ReportedCacheLevel> reported;
    // A cache under 1024 bytes comes out as 0 KB, a size ReconcileLevels neither matches to a step
    // nor reports as unseen.
    for (const CacheLevelSummary& level : SummariseCaches(topology))
        if (level.kind != CacheKind::Instruction && level.sizeBytes > 0)
            reported.push_back({level.level, static_cast<uint32_t>(level.sizeBytes / 1024), level.processorsEach});
    return reported;
}

LevelReconciliation ReconcileLevels(const std::vector<LatencyLevel>& steps,
                                    const std::vector<ReportedCacheLevel>& reported, uint32_t topKB)
{
    LevelReconciliation out;
    if (reported.empty()) {
        for (size_t i = 0; i < steps.size(); ++i) {
            out.levels.push_back(steps[i]);
            out.levels.back().level = static_cast<int>(i + 1);
        }
        return out;
    }
    // Both run parallel to 'reported'. A mark in either one keeps the last loop from noting that
    // level as missing.
    std::vector<bool> seen(reported.size(), false), sliced(reported.size(), false);
    for (const LatencyLevel& step : steps) {
        if (step.lastKB == 0)
            continue;
        // The nearest reported level not taken yet, if near enough.
        size_t nearest = reported.size();
        // reported.size() stands for "none found", and a tie keeps the earlier level. Steps claim
        // levels in their own order: with 32 and 1024 KB reported, a step at 24 KB takes the 32,
        // so a later one at 48 KB finds it gone and ends in a note.
        for (size_t r = 0; r < reported.size(); ++r)
            if (!seen[r] && reported[r].sizeKB > 0 && Apart(step.lastKB, reported[r].sizeKB) <= kLevelNear &&
                (nearest == reported.size() ||
                 Apart(step.lastKB, reported[r].sizeKB) < Apart(step.lastKB, reported[nearest].sizeKB)))
                nearest = r;
        if (nearest < reported.size()) {
            seen[nearest] = true;
            out.levels.push_back(step);
            out.levels.back().level = reported[nearest].level;
            continue;
        }
        const std::string at = "the step at " + Kb(step.lastKB);
        size_t above = 0;
        // Stops at the first level larger than the step, which relies on sizes growing along
        // 'reported'.
        while (above < reported.size() && reported[above].sizeKB <= step.lastKB)
            ++above;
        // Has to be tested first, because the other branches index reported[above].
        if (above == reported.size()) {
            out.notes.push_back(at + " lies beyond the last reported cache, " + Name(reported.back()) +
                                ": TLB reach or noise, not a cache level");
        } else if (reported[above].sharing > 1 && above > 0) {
            // For example, a step at 4096 KB between a 1024 KB level and a 32768 KB one shared by
            // 8: too far from both to match, so it counts as a slice of the larger.
            sliced[above] = true;
            out.notes.push_back(at + " lies below the reported " + Name(reported[above]) + " that " +
                                std::to_string(reported[above].sharing) +
                                " processors share: a slice of that shared cache as one processor "
                                "sees it, not a level of its own");
        } else {
            out.notes.push_back(at + " matches no reported cache (the nearest above: " +
                                Name(reported[above]) + "): noise, not a cache level");
        }
    }
    // A 32768 KB level is called missing only if the curve went up to 65536 KB or more. The
    // product is taken in 64 bits so that doubling a large size cannot wrap.
    for (size_t r = 0; r < reported.size(); ++r)
        if (!seen[r] && !sliced[r] && reported[r].sizeKB > 0 &&
            static_cast<uint64_t>(reported[r].sizeKB) * 2 <= topKB)
            out.notes.push_back("the curve shows no step at the reported " + Name(reported[r]));
    return out;
}
