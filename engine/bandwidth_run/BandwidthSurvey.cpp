// The order of the bandwidth command's measurements, and the peak from them.
#include "engine/bandwidth_run/BandwidthSurvey.h"

#include <cmath>

#include "engine/bandwidth_run/ScalingThreadCounts.h"
#include "engine/checks/ThreadWarnings.h"
#include "engine/hierarchy/LevelReconciliation.h"
#include "engine/machine/TopologyQuestions.h"

namespace {

// Runs the bandwidth measurements in a fixed order and gathers rows, warnings and peaks in one
// BandwidthSurvey, which the helpers take by reference and append to. RunBandwidthSurvey first
// settles the working sets, from the plan's sizes, the machine model or a latency pass, then
// announces the row count and sends every measurement through Record. The peaks and the thread
// warnings come last, because both read the finished results.
uint64_t KbBytes(uint64_t kb)
{
    return kb * 1024;
}

void Record(BandwidthSurvey& survey, BandwidthSample sample, const std::string& place,
            const std::function<void(const BandwidthSample&)>& onSample)
{
    sample.place = place;
    // A sample that could not be measured still becomes a row, so the results keep matching the
    // count told to onRows.
    if (!sample.measured) {
        survey.complete = false;
        survey.warnings.push_back(sample.kernel + ": the blocks of " +
                                  std::to_string(sample.workingSetBytes / 1024) + " KB for " +
                                  std::to_string(sample.threads) +
                                  " threads could not be had: not measured");
    }
    survey.results.push_back(sample);
    // The reference points into a vector that the next row may reallocate, so a callback must copy
    // what it wants to keep.
    if (onSample)
        onSample(survey.results.back());
}

std::string RowName(const BandwidthSample& sample)
{
    // Rows measured at the plan's own sizes have no place, so the size stands in for it: 65536
    // bytes are written as "64 KB".
    return sample.kernel + " " +
           (sample.place.empty() ? std::to_string(sample.workingSetBytes / 1024) + " KB" : sample.place) + " " +
           std::to_string(sample.threads) + " threads";
}

// One warning for the runs in which some thread ended before another began: they have no
// rate while all stream, and the report shows none.
void WarnOfNoCommonWindow(BandwidthSurvey& survey)
{
    size_t runs = 0, missing = 0;
    std::string first;
    for (const BandwidthSample& sample : survey.results) {
        // One thread has no other to overlap with, and an unmeasured row has no runs to count.
        if (sample.threads < 2 || !sample.measured)
            continue;
        runs += sample.streamingRates.size();
        for (double rate : sample.streamingRates)
            if (std::isnan(rate)) {
                ++missing;
                if (first.empty())
                    first = RowName(sample);
            }
    }
    if (missing > 0)
        survey.warnings.push_back("in " + std::to_string(missing) + " of " + std::to_string(runs) +
                                  " runs of several threads some thread ended before another began (the first "
                                  "at " + first + "): no rate while all stream there");
}

// One warning for the rows whose threads started too far apart, however many there are.
void WarnOfSkewedStarts(BandwidthSurvey& survey)
{
    SkewTally tally;
    size_t rows = 0;
    for (const BandwidthSample& sample : survey.results) {
        if (sample.threads < 2 || !sample.measured)
            continue;
        ++rows;
        const std::string name = RowName(sample);
        // A run's skew is paired with the same run's duration, so the shorter vector sets the end.
        for (size_t r = 0; r < sample.skewNs.size() && r < sample.ns.size(); ++r)
            tally.Add(name, static_cast<double>(sample.skewNs[r]), static_cast<double>(sample.ns[r]));
    }
    const std::string warning = tally.Warning("the kernels", 0, "rows of several threads", rows);
    if (!warning.empty())
        survey.warnings.push_back(warning);
    WarnOfNoCommonWindow(survey);
}

// The model's levels in place of the pass's steps, the steps' latencies beside the levels they
// are, and a note for each step that is none and each level the pass did not see.
void HoldLevelsAgainstTheModel(BandwidthSurvey& survey, const MachineTopology& topology)
{
    const std::vector<ReportedCacheLevel> reported = ReportedLevelsOf(topology);
    // This has to come before the clear below, since the pass's steps are read from survey.levels.
    const LevelReconciliation held = ReconcileLevels(survey.levels, reported, kPassToKB);
    survey.levels.clear();
    for (const ReportedCacheLevel& level : reported) {
        // The latency stays NaN for a reported level that no step was matched to, so the level is
        // listed all the same. If several steps carry its number, the last one counts.
        LatencyLevel shown = {level.sizeKB, std::nan(""), level.level};
        for (const LatencyLevel& step : held.levels)
            if (step.level == level.level)
                shown.latencyNs = step.latencyNs;
        survey.levels.push_back(shown);
    }
    survey.levelsReported = true;
    for (const std::string& note : held.notes)
        survey.warnings.push_back("the latency pass: " + note);
}

}  // namespace

const char* PeakAccessOf(const KernelRow& row)
{
    switch (row.kind) {
    case KernelKind::Read:    return "read";
    case KernelKind::Write:
    case KernelKind::WriteNt: return "write";
    case KernelKind::Copy:
    case KernelKind::CopyNt:  return "copy";
    // The null result is also what keeps a kernel out of a peak run and out of the best figures.
    default:                  return nullptr;
    }
}

std::vector<BandwidthPeak> BestOfEachAccess(const std::vector<BandwidthSample>& results)
{
    std::vector<BandwidthPeak> peaks;
    for (const char* access : {"read", "write", "copy"}) {
        BandwidthPeak best;
        best.access = access;
        for (const BandwidthSample& sample : results) {
            const KernelRow* row = FindKernel(sample.kernel);
            const char* of = row ? PeakAccessOf(*row) : nullptr;
            const double mbS = sample.KernelMbS();
            // The null test must stand before the text comparison with 'of'. NaN has to be refused
            // by name: taken as the first best, it would make every later "mbS <= best.mbS" false,
            // and each sample would replace the one before. On a tie the earlier sample stays.
            if (!sample.measured || of == nullptr || best.access != of || std::isnan(mbS) ||
                (!best.kernel.empty() && mbS <= best.mbS))
                continue;
            best.kernel = sample.kernel;
            best.threads = sample.threads;
            best.mbS = mbS;
            // The bus figure belongs to the sample with the best kernel rate; it is not a maximum
            // of its own.
            best.busMbS = sample.BusMbS();
        }
        peaks.push_back(best);
    }
    return peaks;
}

BandwidthSurvey RunBandwidthSurvey(const BandwidthPlan& plan, BandwidthRunner& runner,
                                   MeasurementServices& first,
                                   const std::function<void(const BandwidthSample&)>& onSample,
                                   const std::function<void(int rows)>& onRows)
{
    BandwidthSurvey survey;
    const int n = plan.threads;
    // 'kb' is the working set of all threads together, so callers that hold a size per thread
    // multiply it first.
    const auto measure = [&](const KernelRow& row, uint64_t kb, int threads,
                             const std::string& place) {
        Record(survey, runner.Measure(row, KbBytes(kb), threads, plan.runs, plan.minimumNs),
               place, onSample);
    };

    // Sizes without a peak need neither latency pass nor scaling table: 3 kernels at 2 sizes make
    // 6 rows, all at n threads.
    if (!plan.sizesKB.empty() && !plan.peak) {
        if (onRows)
            onRows(static_cast<int>(plan.kernels.size() * plan.sizesKB.size()));
        for (const KernelRow* row : plan.kernels)
            for (int kb : plan.sizesKB)
                measure(*row, static_cast<uint64_t>(kb), n, "");
        WarnOfSkewedStarts(survey);
        return survey;
    }

    // memoryFor captures this by reference, so the scaling loop sees the value assigned further
    // down, not this 0.
    uint64_t memoryPerThreadKB = 0;
    // Each thread's main-memory working set at t threads.
    std::function<uint64_t(int)> memoryFor = [&](int) { return memoryPerThreadKB; };
    if (plan.sizesKB.empty()) {
        survey.levels = ShortLatencyPass(first, kPassToKB, kPassMinimumNs);
        if (plan.topology != nullptr)
            survey.places = PlacesFromModel(*plan.topology, plan.processors, n);
        // No places from the model, or no model at all, leaves the pass's own levels to size the
        // working sets. The other branch is reached only with a non-null topology, which its
        // dereferences rely on.
        if (survey.places.empty()) {
            survey.places = PlacesFromLevels(survey.levels);
        } else {
            // The model is asked anew for each thread count, instead of reusing the working set
            // found for n threads.
            memoryFor = [&](int t) { return MemoryPerThreadKB(*plan.topology, plan.processors, t); };
            HoldLevelsAgainstTheModel(survey, *plan.topology);
        }
        if (survey.places.size() == 1)
            survey.warnings.push_back("the latency pass found no cache level: main memory only");
        // Main memory is the last place by convention; the cache levels stand before it.
        memoryPerThreadKB = survey.places.back().perThreadKB;
    } else {
        // --peak with sizes: the largest is one thread's working set in main memory.
        for (int kb : plan.sizesKB)
            if (static_cast<uint64_t>(kb) > memoryPerThreadKB)
                memoryPerThreadKB = static_cast<uint64_t>(kb);
        // With sizes of 1024 and 65536 KB each thread gets 65536 KB, so 4 threads work on 262144
        // KB together.
        survey.places.push_back({"memory", static_cast<uint32_t>(memoryPerThreadKB)});
    }

    const std::vector<int> scaling = ScalingThreadCounts(n, plan.domainSizes);
    const auto measured = [&](const KernelRow& row) { return !plan.peak || PeakAccessOf(row) != nullptr; };
    if (onRows) {
        int rows = 0;
        // This sum must mirror the loops below. Two kernels with 3 cache levels and memory, and 4
        // scaling counts, make 2 * (3 + 4) = 14 rows; a peak run makes 2 * 4 = 8.
        for (const KernelRow* row : plan.kernels)
            if (measured(*row))
                rows += static_cast<int>((plan.peak ? 0 : survey.places.size() - 1) + scaling.size());
        onRows(rows);
    }
    for (const KernelRow* row : plan.kernels) {
        if (!measured(*row))
            continue;
        // The loop stops short of the last place, because the scaling counts end with n and so
        // cover main memory at n threads too.
        if (!plan.peak)
            for (size_t p = 0; p + 1 < survey.places.size(); ++p)
                measure(*row, static_cast<uint64_t>(survey.places[p].perThreadKB) * n, n,
                        survey.places[p].name);
        for (int t : scaling)
            measure(*row, memoryFor(t) * static_cast<uint64_t>(t), t, "memory");
    }
    // BestOfEachAccess does not look at the place. It can take all results here only because a
    // peak run has skipped the cache levels, whose rates would otherwise compete.
    if (plan.peak)
        survey.peaks = BestOfEachAccess(survey.results);
    WarnOfSkewedStarts(survey);
    return survey;
}
