// Which cache level a measurement's blocks fit in, compared with the level it is named for.
#include "cli/runs/CacheFitWarnings.h"

#include <cstdint>
#include <map>

#include "cli/runs/TestRunner.h"
#include "engine/program/MeasurementPlan.h"
#include "engine/machine/CacheSizing.h"

namespace {

// The data or unified cache of each level the threads use, in KB, with how many of the
// threads share one instance.
class CacheLevels
{
public:
    CacheLevels(const MachineTopology& topology, const std::vector<int>& processors)
    {
        for (int level : SizedCacheLevels(topology)) {
            Level& l = m_levels[level];
            l.sizeKB = CacheInstanceBytes(topology, level, processors) / 1024;
            l.sharing = MostThreadsSharing(topology, level, processors);
            for (const TopologyCache& cache : topology.caches)
                if (cache.level == level && cache.kind == CacheKind::Data)
                    l.kind = CacheKind::Data;
        }
    }

    bool Empty() const { return m_levels.empty(); }
    bool Has(int level) const { return m_levels.count(level) != 0; }

    // The smallest level whose one instance holds the blocks of every thread that shares
    // it ('threadKB' each), or 0 when none does.
    int SmallestHolding(uint64_t threadKB) const
    {
        for (const auto& level : m_levels)  // ascending
            if (threadKB * static_cast<uint64_t>(level.second.sharing) <= level.second.sizeKB)
                return level.first;
        return 0;
    }

    // "the 48 KB L1 data cache", "the 32768 KB L3 cache that 4 threads share"
    std::string Describe(int level) const
    {
        const Level& l = m_levels.at(level);
        return "the " + std::to_string(l.sizeKB) + " KB L" + std::to_string(level) +
               (l.kind == CacheKind::Data ? " data cache" : " cache") +
               (l.sharing > 1 ? " that " + std::to_string(l.sharing) + " threads share" : "");
    }

private:
    struct Level
    {
        uint64_t sizeKB = 0;
        CacheKind kind = CacheKind::Unified;
        int sharing = 1;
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

// A stage of the cache test in each of 'threads': named for 'named' (0: main memory), its
// two blocks 'totalKB' a thread.
void CheckStage(const CacheLevels& levels, const std::string& stage, int named, uint64_t totalKB,
                int threads, std::vector<std::string>& warnings)
{
    const int fits = levels.SmallestHolding(totalKB);
    if (fits == named || totalKB == 0)
        return;
    const std::string blocks = stage + "'s two blocks (" + std::to_string(totalKB) + " KB in all" +
                               (threads > 1 ? " in each of " + std::to_string(threads) + " threads"
                                            : std::string()) +
                               ")";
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

std::vector<std::string> CacheFitWarnings(const CliOptions& options, const MachineTopology& topology,
                                          const std::vector<int>& processors)
{
    std::vector<std::string> warnings;
    const CacheLevels levels(topology, processors);
    if (levels.Empty())
        return warnings;
    const MeasurementPlan plan = PlanFor(options, false);
    const int threads = options.threads < 1 ? 1 : options.threads;
    switch (options.command) {
    case CliCommand::Cache:
        CheckStage(levels, "the L1 stage", 1, StageBlocksKB(plan.stages[0]), threads, warnings);
        CheckStage(levels, "the L2 stage", 2, StageBlocksKB(plan.stages[1]), threads, warnings);
        CheckStage(levels, "the main-memory stage", 0, StageBlocksKB(plan.stages[2]), threads, warnings);
        break;
    case CliCommand::Width:
        // The stages differ only in their element width.
        CheckStage(levels, "each transfer width stage", 0, StageBlocksKB(plan.stages[0]),
                   threads, warnings);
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
