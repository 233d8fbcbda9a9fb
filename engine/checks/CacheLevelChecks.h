// Cache sizes judged against what a latency curve measured: a size the processor reports
// under a hypervisor that the curve does not bear out, and which level a set of blocks fits in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One cache level as the processor reports it and as a latency curve measured it, in KB;
// 0 where the size is not known.
struct CacheLevelSizes
{
    int level;            // 1, 2, 3, ...
    uint32_t measuredKB;  // the last size on the curve's plateau for this level
    uint32_t reportedKB;  // the largest data or unified cache of the level the processor reports
};

// A reported size this many times the measured one, under a hypervisor, is implausible.
const uint32_t kImplausibleFactor = 8;

// One sentence for each level measured and reported whose reported size exceeds
// kImplausibleFactor × its measured size, when a hypervisor is present ('hypervisor' names it,
// "" when it gives no name); 'source' says where the reported sizes come from ("CPUID leaf 4").
// Nothing without a hypervisor: a real processor's report stands, and the scan says where its
// curve disagrees.
std::vector<std::string> ImplausibleCacheWarnings(const std::vector<CacheLevelSizes>& levels,
                                                  bool hypervisorPresent,
                                                  const std::string& hypervisor,
                                                  const std::string& source);

// The size a level is judged by: the measured one when there is one, the reported one else.
uint32_t JudgedSizeKB(const CacheLevelSizes& level);

// The lowest level whose judged size holds 'totalKB' (at most that size), or 0 (main
// memory) when none does. Levels may come in any order.
int SmallestLevelHolding(uint64_t totalKB, const std::vector<CacheLevelSizes>& levels);

// For 'blocks' blocks of 'totalKB' together, owned by 'owner' ("the L1 stage") and named for
// level 'named' (0: main memory): one sentence when they fit a level other than the named
// one, saying which level the measurement really measures and whether a size was measured or
// reported; "" when they fit the named level, for 0 KB (no blocks to judge), and when no level
// has a size.
std::string CacheFitWarning(const std::string& owner, int blocks, uint64_t totalKB, int named,
                            const std::vector<CacheLevelSizes>& levels);
