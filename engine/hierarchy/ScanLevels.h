// The cache levels a scan's curves show, beside the sizes the processor reports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/machine/ProcessorInfo.h"
#include "engine/hierarchy/ScanReport.h"

struct LatencyLevel
{
    uint32_t lastKB;   // the largest size still on the level's plateau
    double latencyNs;  // the plateau's latency (median of its points)
    int level = 0;     // the reported level it is (LevelReconciliation); 0 when not told
};

// Reads the levels off a latency curve (ascending sizes, one latency per size; NaNs are left
// out). The curve is first smoothed with a running median over a quarter of a doubling on
// either side (at least one neighbour), which removes single outliers and keeps the steps.
// Then, from the smallest size: a plateau goes on while each point stays within
// kPlateauTolerance of the plateau's median so far; its last point is the level's measured
// size. A level is found where the curve then climbs to kLevelStep × the latency the plateau
// has reached (the median of its last half doubling) within kStepWithin × its last size. A
// slower climb (page walks of a growing block, say) is no new level: the plateau goes on from
// there, higher. The next plateau starts where the curve has stopped climbing steeply (at
// most kPlateauTolerance more within half a doubling). At most maxLevels are read; a plateau
// the scan ends on is not a level (its end is not seen).
std::vector<LatencyLevel> DetectLatencyLevels(const std::vector<uint32_t>& sizesKB,
                                              const std::vector<double>& latenciesNs,
                                              int stepsPerDoubling, int maxLevels);

const double kPlateauTolerance = 1.5;
const double kLevelStep = 2.0;
const double kStepWithin = 4.0;

// The largest data or unified cache of each level that the processor reports, in KB, indexed
// by level (entry 0 unused); empty when it reports none.
std::vector<uint32_t> ReportedLevelsKB(const std::vector<CacheLevelInfo>& caches);

struct ReportedCacheLevel;

// Fills report.levels from the medians of report.points. The curve's steps are held against
// the reported levels (ReconcileLevels): a level is a reported one, named as the processor
// names it, with the measured size beside the reported; a step near no reported level is no
// level but a warning naming what it may be, and so is a reported level that should have
// shown within the scan and did not. Levels wholly below the scan's smallest size cannot show
// and are left out: a scan that starts above the reported L1 names its first level L2. With
// nothing reported the steps are levels 1, 2, ... (at most four). 'reported' ascending by
// level; 'source' names where it comes from.
void DescribeScanLevels(ScanReport& report, const std::vector<ReportedCacheLevel>& reported,
                        const std::string& source);
// The same from the processor's cache list, which says nothing of sharing: each level held
// as one processor's own.
void DescribeScanLevels(ScanReport& report, const std::vector<CacheLevelInfo>& caches,
                        const std::string& source);
