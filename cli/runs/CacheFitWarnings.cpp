// Which cache level a measurement's blocks fit in, compared with the level it is named for.
#include "cli/runs/CacheFitWarnings.h"

#include <cstdint>
#include <map>

#include "cli/runs/TestRunner.h"
#include "engine/MeasurementPlan.h"

namespace {

// The largest data or unified cache of each level, in KB.
class CacheLevels
{
public:
    explicit CacheLevels(const std::vector<CacheLevelInfo>& caches)
    {
        for (const CacheLevelInfo& cache : caches) {
            if (cache.kind == CacheKind::Instruction || cache.sizeKB == 0)
                continue;
            Level& level = m_levels[cache.level];
            if (cache.sizeKB > level.sizeKB)
                level = {cache.sizeKB, cache.kind};
        }
    }

    bool Empty() const { return m_levels.empty(); }
    bool Has(int level) const { return m_levels.count(level) != 0; }

    // The smallest level that holds totalKB, or 0 when none does.
    int SmallestHolding(uint64_t totalKB) const
    {
        for (const auto& level : m_levels)  // ascending
            if (totalKB <= level.second.sizeKB)
                return level.first;
        return 0;
    }

    // "the 48 KB L1 data cache", "the 32768 KB L3 cache"
    std::string Describe(int level) const
    {
        const Level& l = m_levels.at(level);
        return "the " + std::to_string(l.sizeKB) + " KB L" + std::to_string(level) +
               (l.kind == CacheKind::Data ? " data cache" : " cache");
    }

private:
    struct Level
    {
        uint32_t sizeKB = 0;
        CacheKind kind = CacheKind::Unified;
    };
    std::map<int, Level> m_levels;
};

// All blocks of a stage together, in KB.
uint64_t StageBlocksKB(const StagePlan& stage)
{
    return static_cast<uint64_t>(stage.blocks) * static_cast<uint64_t>(stage.blockBytes) / 1024;
}

std::string LevelName(int level)
{
    return level == 0 ? "main memory" : "L" + std::to_string(level);
}

// A stage of the cache test: named for 'named' (0: main memory), its two blocks 'totalKB'.
void CheckStage(const CacheLevels& levels, const std::string& stage, int named, uint64_t totalKB,
                std::vector<std::string>& warnings)
{
    const int fits = levels.SmallestHolding(totalKB);
    if (fits == named || totalKB == 0)
        return;
    const std::string blocks = stage + "'s two blocks (" + std::to_string(totalKB) + " KB in all)";
    if (named == 0) {
        warnings.push_back(blocks + " fit in " + levels.Describe(fits) +
                           ": it measures that cache, not main memory");
    } else if (fits != 0 && fits < named) {
        warnings.push_back(blocks + " fit in " + levels.Describe(fits) + ": it measures " +
                           LevelName(fits) + ", not " + LevelName(named));
    } else if (levels.Has(named)) {
        warnings.push_back(blocks + " do not fit in " + levels.Describe(named) +
                           (fits != 0 ? " but in " + levels.Describe(fits) : std::string()) +
                           ": it measures " + LevelName(fits) + ", not " + LevelName(named));
    }
}

}  // namespace

std::vector<std::string> CacheFitWarnings(const CliOptions& options,
                                          const std::vector<CacheLevelInfo>& caches)
{
    std::vector<std::string> warnings;
    const CacheLevels levels(caches);
    if (levels.Empty())
        return warnings;
    const MeasurementPlan plan = PlanFor(options, false);
    switch (options.command) {
    case CliCommand::Cache:
        CheckStage(levels, "the L1 stage", 1, StageBlocksKB(plan.stages[0]), warnings);
        CheckStage(levels, "the L2 stage", 2, StageBlocksKB(plan.stages[1]), warnings);
        CheckStage(levels, "the main-memory stage", 0, StageBlocksKB(plan.stages[2]), warnings);
        break;
    case CliCommand::Width:
        // The stages differ only in their element width.
        CheckStage(levels, "each transfer width stage", 0, StageBlocksKB(plan.stages[0]),
                   warnings);
        break;
    case CliCommand::Sweep:
        // No fit judgement: every block is fresh from the system, so what the sweep times is
        // first touch (page faults), wherever the block would fit.
        break;
    default:
        break;
    }
    return warnings;
}
