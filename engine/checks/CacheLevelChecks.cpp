// The cache-size judgements against a latency curve's levels.
#include "engine/checks/CacheLevelChecks.h"

#include "engine/checks/CheckText.h"

namespace {

// Skips entries whose judged size is 0, so a level of unknown size looks the same as an absent
// one. The result points into 'levels' and lasts only as long as that vector stays unchanged.
const CacheLevelSizes* FindLevel(int level, const std::vector<CacheLevelSizes>& levels)
{
    for (const CacheLevelSizes& entry : levels)
        if (entry.level == level && JudgedSizeKB(entry) != 0)
            return &entry;
    return nullptr;
}

std::string LevelName(int level)
{
    return level == 0 ? "main memory" : "L" + std::to_string(level);
}

// "the L2 cache (2048 KB measured)", "the L3 cache (32768 KB reported)"
std::string Describe(const CacheLevelSizes& level)
{
    return "the " + LevelName(level.level) + " cache (" + KbText(JudgedSizeKB(level)) +
           (level.measuredKB != 0 ? " measured)" : " reported)");
}

// "the L1 stage's two blocks (96 KB in all)", "the sweep's block (16384 KB)"
std::string BlocksText(const std::string& owner, int blocks, uint64_t totalKB)
{
    if (blocks == 1)
        return owner + "'s block (" + KbText(totalKB) + ")";
    return owner + "'s " + (blocks == 2 ? std::string("two") : std::to_string(blocks)) +
           " blocks (" + KbText(totalKB) + " in all)";
}

}  // namespace

std::vector<std::string> ImplausibleCacheWarnings(const std::vector<CacheLevelSizes>& levels,
                                                  bool hypervisorPresent,
                                                  const std::string& hypervisor,
                                                  const std::string& source)
{
    std::vector<std::string> warnings;
    if (!hypervisorPresent)
        return warnings;
    const std::string under =
        hypervisor.empty() ? "a hypervisor" : "a hypervisor (" + hypervisor + ")";
    for (const CacheLevelSizes& level : levels) {
        // The product is formed in 64 bits so a large measured size cannot wrap it. Exactly eight
        // times still passes: with 2048 KB measured, 16384 KB reported is accepted and 16385 KB is
        // warned about. An unknown reported size (0) never exceeds the product, so it needs no
        // test of its own.
        if (level.measuredKB == 0 ||
            uint64_t(level.reportedKB) <= uint64_t(kImplausibleFactor) * level.measuredKB)
            continue;
        warnings.push_back(LevelName(level.level) + ": " + source + " reports " +
                           KbText(level.reportedKB) + " under " + under + ", more than " +
                           std::to_string(kImplausibleFactor) + " times the " +
                           KbText(level.measuredKB) +
                           " the latency curve shows: the reported size is implausible, and "
                           "blocks are judged by the measured one");
    }
    return warnings;
}

uint32_t JudgedSizeKB(const CacheLevelSizes& level)
{
    return level.measuredKB != 0 ? level.measuredKB : level.reportedKB;
}

int SmallestLevelHolding(uint64_t totalKB, const std::vector<CacheLevelSizes>& levels)
{
    int smallest = 0;
    for (const CacheLevelSizes& level : levels) {
        const uint32_t size = JudgedSizeKB(level);
        // A 'smallest' of 0 means nothing has been found yet, and the level comparison makes the
        // order of entries irrelevant. With 48, 2048 and 32768 KB for L1 to L3, 96 KB is held by
        // L2 and L3, and 2 is returned.
        if (size != 0 && totalKB <= size && (smallest == 0 || level.level < smallest))
            smallest = level.level;
    }
    return smallest;
}

std::string CacheFitWarning(const std::string& owner, int blocks, uint64_t totalKB, int named,
                            const std::vector<CacheLevelSizes>& levels)
{
    if (totalKB == 0)
        return "";
    const int fits = SmallestLevelHolding(totalKB, levels);
    if (fits == named)
        return "";
    const std::string subject = BlocksText(owner, blocks, totalKB);
    const bool one = blocks == 1;
    const CacheLevelSizes* fitting = FindLevel(fits, levels);
    const CacheLevelSizes* namedLevel = FindLevel(named, levels);
    // Here 'fits' is not 0, since it differs from 'named'. It came from an entry with a nonzero
    // judged size, the same test FindLevel applies, so 'fitting' cannot be null. Keep the two
    // tests alike, or this dereference breaks.
    if (named == 0)
        return subject + (one ? " fits in " : " fit in ") + Describe(*fitting) +
               ": it measures that cache, not main memory";
    if (fits != 0 && fits < named)
        return subject + (one ? " fits in " : " fit in ") + Describe(*fitting) + ": it measures " +
               LevelName(fits) + ", not " + LevelName(named);
    // From here on the blocks fit only a higher level or none. Without a size for the named level
    // there is nothing to compare with, which also covers a list where no level has a size.
    if (namedLevel == nullptr)
        return "";
    // A null 'fitting' means 'fits' is 0, so the sentence ends with main memory. For 96 KB named
    // L1, with 48 KB and 2048 KB levels, it says the blocks fit in L2 instead.
    return subject + (one ? " does not fit in " : " do not fit in ") + Describe(*namedLevel) +
           (fitting != nullptr ? " but in " + Describe(*fitting) : std::string()) +
           ": it measures " + LevelName(fits) + ", not " + LevelName(named);
}
