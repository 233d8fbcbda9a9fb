// Reading cache levels off the latency curve.
#include "engine/hierarchy/ScanLevels.h"

#include <algorithm>
#include <cmath>

#include "engine/hierarchy/LevelReconciliation.h"
#include "engine/statistics/SampleSummary.h"

namespace {

// Turns latency measured against block size into cache levels. DescribeScanLevels takes medians
// from the report's points, has DetectLatencyLevels find the plateaus that end in a steep climb,
// numbers them beside the table from ReportedLevelsKB, and writes levels, copy rates and warnings
// back into the same report. DescribeTlbReach runs the detector again on the small-page curve and
// compares its steps with the levels already found, so it has to follow the first detection.
std::vector<double> RunningMedian(const std::vector<double>& values, int halfWidth)
{
    std::vector<double> smoothed(values.size());
    const int n = static_cast<int>(values.size());
    for (int i = 0; i < n; ++i) {
        // The window is cut off at both ends of the curve, so the first and last points take their
        // median from fewer neighbours.
        const int from = std::max(0, i - halfWidth);
        const int to = std::min(n - 1, i + halfWidth);
        smoothed[i] = MedianOf(std::vector<double>(values.begin() + from, values.begin() + to + 1));
    }
    return smoothed;
}

// The first index after 'i' at least half a doubling larger; n when there is none.
size_t HalfDoublingOn(const std::vector<uint32_t>& sizes, size_t i)
{
    size_t k = i + 1;
    // From 64 KB this skips sizes below about 90.5 KB, so 96 KB would be accepted.
    while (k < sizes.size() && sizes[k] < sizes[i] * std::sqrt(2.0))
        ++k;
    return k;
}

// Steps read where levels are reported: enough for every level and a TLB step or two beyond.
const int kMostScanSteps = 8;

std::string Kb(uint64_t kb)
{
    return std::to_string(kb) + " KB";
}

}  // namespace

std::vector<LatencyLevel> DetectLatencyLevels(const std::vector<uint32_t>& sizesKB,
                                              const std::vector<double>& latenciesNs,
                                              int stepsPerDoubling, int maxLevels)
{
    std::vector<uint32_t> sizes;
    std::vector<double> raw;
    for (size_t i = 0; i < sizesKB.size() && i < latenciesNs.size(); ++i)
        if (std::isfinite(latenciesNs[i]) && latenciesNs[i] > 0) {
            // Size and latency are kept or dropped together, so one index serves both lists from
            // here on.
            sizes.push_back(sizesKB[i]);
            raw.push_back(latenciesNs[i]);
        }
    // With 8 steps per doubling the half width is 2, a window of five points; below 4 steps the
    // division gives 0 and the minimum of 1 applies.
    const std::vector<double> curve = RunningMedian(raw, std::max(1, stepsPerDoubling / 4));
    const size_t n = curve.size();

    std::vector<LatencyLevel> levels;
    size_t start = 0;
    double levelLatency = -1;  // of the first plateau since the last level
    while (start < n && static_cast<int>(levels.size()) < maxLevels) {
        std::vector<double> plateau = {curve[start]};
        size_t end = start;
        size_t next = start + 1;
        // The median is taken anew as the plateau grows, so slow drift is tolerated: at a median
        // of 4 ns the next point may be up to 6 ns.
        while (next < n && curve[next] <= MedianOf(plateau) * kPlateauTolerance) {
            plateau.push_back(curve[next]);
            end = next++;
        }
        if (next == n)
            break;
        // Set only while negative, so after a slow climb the level keeps the latency of its first
        // plateau although its size comes from a later one.
        if (levelLatency < 0)
            levelLatency = MedianOf(plateau);

        // The climb is measured from where the plateau has got to: the median of its last
        // half doubling.
        std::vector<double> last;
        // The point at 'end' passes this test itself, so 'last' is never empty.
        for (size_t i = start; i <= end; ++i)
            if (sizes[i] * std::sqrt(2.0) >= sizes[end])
                last.push_back(curve[i]);
        const double reached = MedianOf(last);
        size_t rise = next;
        while (rise < n && curve[rise] < reached * kLevelStep)
            ++rise;
        if (rise == n)
            break;
        // For a plateau ending at 32 KB with 4 ns reached, the curve must be at 8 ns or more by
        // 128 KB to count as a level's end.
        if (sizes[rise] > sizes[end] * kStepWithin) {
            start = next;  // a slow climb: the same level, higher
            continue;
        }
        levels.push_back({sizes[end], levelLatency});
        levelLatency = -1;

        start = rise;
        // Moves the start up the climb until the point half a doubling on is at most 1.5 times as
        // slow; otherwise points on the slope would pass for a plateau of their own. It also ends
        // when no size lies that far on.
        for (size_t on = HalfDoublingOn(sizes, start); on < n; on = HalfDoublingOn(sizes, start)) {
            if (curve[on] <= curve[start] * kPlateauTolerance)
                break;
            ++start;
        }
    }
    return levels;
}

std::vector<uint32_t> ReportedLevelsKB(const std::vector<CacheLevelInfo>& caches)
{
    std::vector<uint32_t> levels;
    for (const CacheLevelInfo& cache : caches) {
        if (cache.kind == CacheKind::Instruction || cache.level < 1 || cache.level > 16)
            continue;
        // The table grows to the highest level seen, whatever order the caches come in; a level
        // that is skipped stays 0, which later code reads as not reported.
        if (levels.size() <= static_cast<size_t>(cache.level))
            levels.resize(cache.level + 1, 0);
        levels[cache.level] = std::max(levels[cache.level], cache.sizeKB);
    }
    return levels;
}

namespace {

// The small-page curve's steps that no cache level of the huge-page curve explains (none within
// a factor of two of it) are the TLB's reach; without a huge-page curve the levels may be such
// steps themselves.
void DescribeTlbReach(ScanReport& report, const std::vector<uint32_t>& sizes,
                      const std::vector<double>& smallLatencies, bool anySmall,
                      const std::vector<LatencyLevel>& cacheLevels)
{
    report.tlbReachKB.clear();
    if (!report.hugeObtained) {
        report.levelsNote = "levels read from the small-page curve: without huge pages a step "
                            "may be the TLB's reach rather than a cache (--pages both tells them apart)";
        return;
    }
    report.levelsNote = "levels read from the huge-page curve";
    if (!anySmall)
        return;
    const std::vector<LatencyLevel> smallSteps =
        DetectLatencyLevels(sizes, smallLatencies, report.stepsPerDoubling, kMostScanSteps);
    for (const LatencyLevel& step : smallSteps) {
        bool cache = false;
        for (const LatencyLevel& level : cacheLevels)
            cache = cache || (uint64_t(step.lastKB) * 2 >= level.lastKB &&
                              step.lastKB <= uint64_t(level.lastKB) * 2);
        if (!cache)
            report.tlbReachKB.push_back(step.lastKB);
    }
    std::string steps;
    for (uint32_t kb : report.tlbReachKB)
        steps += (steps.empty() ? "" : ", ") + Kb(kb);
    report.levelsNote += report.tlbReachKB.empty()
                             ? "; the small-page curve has no step that it lacks"
                             : "; the small-page curve's steps after " + steps +
                                   " are the TLB's reach, not a cache";
}

}  // namespace

void DescribeScanLevels(ScanReport& report, const std::vector<ReportedCacheLevel>& reported,
                        const std::string& source)
{
    report.reportedSource = reported.empty() ? std::string() : source;
    report.levels.clear();
    if (report.points.empty())
        return;

    // A scan that starts above a reported level cannot see it: its first plateau is the next.
    const uint32_t smallest = report.points.front().sizeKB;
    std::vector<ReportedCacheLevel> visible;
    for (const ReportedCacheLevel& level : reported)
        if (level.sizeKB >= smallest)
            visible.push_back(level);
    if (!reported.empty() && visible.empty())
        return;

    // The huge-page curve where there is one: its steps are the caches', not the TLB's.
    std::vector<uint32_t> sizes;
    std::vector<double> latencies;
    std::vector<double> smallLatencies;
    bool anySmall = false;
    for (const ScanPoint& point : report.points) {
        sizes.push_back(point.sizeKB);
        latencies.push_back(report.hugeObtained ? point.HugeLatencyMedian() : point.LatencyMedian());
        smallLatencies.push_back(point.LatencyMedian());
        anySmall = anySmall || !point.loads.empty();
    }
    // More steps than levels are read where levels are reported: those that are none get a note.
    const int wanted = visible.empty() ? 4 : kMostScanSteps;
    const LevelReconciliation held =
        ReconcileLevels(DetectLatencyLevels(sizes, latencies, report.stepsPerDoubling, wanted), visible,
                        report.points.back().sizeKB);
    DescribeTlbReach(report, sizes, smallLatencies, anySmall, held.levels);

    uint32_t below = 0;
    for (const LatencyLevel& step : held.levels) {
        ScanLevel level;
        level.level = step.level;
        level.measuredKB = step.lastKB;
        for (const ReportedCacheLevel& r : visible)
            if (r.level == step.level)
                level.reportedKB = r.sizeKB;
        level.latencyNs = step.latencyNs;
        // The copy moves between two blocks: they fit in this level at half its size.
        std::vector<double> rates;
        for (const ScanPoint& point : report.points) {
            const uint64_t bothKB = 2 * uint64_t(point.sizeKB);
            if (bothKB > below && bothKB <= level.measuredKB)
                rates.push_back(point.CopyMedian());
        }
        level.copyMBs = MedianOf(rates);
        below = level.measuredKB;
        report.levels.push_back(level);
    }
    for (const std::string& note : held.notes)
        report.warnings.push_back("the latency curve: " + note);
}

void DescribeScanLevels(ScanReport& report, const std::vector<CacheLevelInfo>& caches,
                        const std::string& source)
{
    const std::vector<uint32_t> sizes = ReportedLevelsKB(caches);
    std::vector<ReportedCacheLevel> reported;
    for (size_t level = 1; level < sizes.size(); ++level)
        if (sizes[level] != 0)
            reported.push_back({static_cast<int>(level), sizes[level], 1});
    DescribeScanLevels(report, reported, source);
}
