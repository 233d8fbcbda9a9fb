// The steps a latency curve shows, held against the caches the system reports: a step is
// called a cache level only where a reported level lies near it, so that the levels stay the
// same from run to run while the steps wander.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/hierarchy/ScanLevels.h"
#include "engine/machine/MachineTopology.h"

// One data or unified cache level as reported: one instance's size and how many processors
// share it.
struct ReportedCacheLevel
{
    int level = 0;
    uint32_t sizeKB = 0;
    int sharing = 1;
};

// The model's data and unified levels, each with how many processors share one instance;
// those it gives no size for are left out.
std::vector<ReportedCacheLevel> ReportedLevelsOf(const MachineTopology& topology);

struct LevelReconciliation
{
    std::vector<LatencyLevel> levels;  // the steps that are reported levels, .level set
    std::vector<std::string> notes;    // one sentence per step that is none, per level unseen
};

// A step within a factor of kLevelNear of a reported level is that level (the nearest; a
// level takes one step). Any other step is named for what it likely is: below a shared level
// and above the level under it, a slice of that shared cache as one processor sees it; beyond
// the last level, TLB reach or noise; elsewhere noise. A reported level the curve lacks is
// said, where the curve reached twice its size ('topKB') and no slice of it was seen.
// 'reported' ascending by level; with none, the steps are levels 1, 2, ... as found.
LevelReconciliation ReconcileLevels(const std::vector<LatencyLevel>& steps,
                                    const std::vector<ReportedCacheLevel>& reported, uint32_t topKB);

const double kLevelNear = 2.0;
