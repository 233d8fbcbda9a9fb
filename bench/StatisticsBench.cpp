// The comparison's statistics against their budget: the median ratio's bootstrap for two
// samples of 1000 runs beside a textbook bootstrap with the same draws, and a group of 100
// reports. It reports; it asserts nothing.
#include "bench/Sections.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench/BenchTable.h"
#include "cli/CommandLine.h"
#include "cli/compare/CompareFormats.h"
#include "cli/compare/CompareReports.h"
#include "cli/compare/GroupFormats.h"
#include "cli/runs/Report.h"
#include "engine/statistics/GroupOutliers.h"
#include "engine/statistics/MedianRatio.h"
#include "engine/statistics/SampleSummary.h"
#include "engine/statistics/Splitmix64.h"
#include "report/JsonReader.h"

namespace {

// Runs of a figure: about 'centre' MB/s with a few percent of spread and a slow tail.
std::vector<double> Runs(size_t count, double centre, uint64_t seed)
{
    // The seed alone fixes the sequence, so the same count, centre and seed give the same runs on
    // each call. The timing rounds and the two bootstraps rely on this.
    Splitmix64 random(seed);
    std::vector<double> runs;
    for (size_t i = 0; i < count; ++i) {
        // Shifting right by 11 leaves 53 bits, as many as a double holds exactly, and the divisor
        // is 2^53, so u and v lie in 0 up to but not including 1.
        const double u = static_cast<double>(random.Next() >> 11) / 9007199254740992.0;
        const double v = static_cast<double>(random.Next() >> 11) / 9007199254740992.0;
        // u + v - 1 lies between -1 and 1, which bounds the spread at 3 % either way. About one
        // run in twenty (u below 0.05) also loses up to 20 % of the centre. With centre 10000, u =
        // 0.04 and v = 0.5 the factor is 1 - 0.0138 - 0.1, which gives 8862.
        runs.push_back(centre * (1 + 0.03 * (u + v - 1) - (u < 0.05 ? 0.2 * v : 0)));
    }
    return runs;
}

// Reorders the caller's vector and needs at least one value in it. The bootstrap can afford both,
// since it refills its resample before each call.
double MedianInPlace(std::vector<double>& values)
{
    const size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + middle, values.end());
    const double high = values[middle];
    if (values.size() % 2 == 1)
        return high;
    // After nth_element nothing before the middle is greater than it, so the lower middle value of
    // an even count is the largest of the front part and no second selection is needed. For 4, 1,
    // 3, 2 the upper middle is 3, the front holds 1 and 2, and the median is 2.5.
    const double low = *std::max_element(values.begin(), values.begin() + middle);
    return low == high ? low : (low + high) / 2;
}

// The textbook bootstrap with the library's draws: each resample copied out and its median
// selected with nth_element.
MedianRatio TextbookBootstrap(const std::vector<double>& baseline, const std::vector<double>& candidate,
                              const BootstrapSettings& settings)
{
    // Each sample must keep at least one value once its NaNs are gone, because MedianInPlace reads
    // an element.
    const std::vector<double> a = SortedWithoutNaN(baseline), b = SortedWithoutNaN(candidate);
    Splitmix64 random(settings.seed);
    std::vector<double> resample, ratios;
    // One generator feeds both samples, so the order of draws is part of the result: all of the
    // baseline's, then all of the candidate's, for each resample. Another order would give other
    // bounds, and StatisticsSection compares them for exact equality.
    for (int r = 0; r < settings.resamples; ++r) {
        resample.clear();
        for (size_t i = 0; i < a.size(); ++i)
            resample.push_back(a[static_cast<size_t>(random.Below(a.size()))]);
        const double medianA = MedianInPlace(resample);
        resample.clear();
        for (size_t i = 0; i < b.size(); ++i)
            resample.push_back(b[static_cast<size_t>(random.Below(b.size()))]);
        ratios.push_back(MedianInPlace(resample) / medianA);
    }
    std::sort(ratios.begin(), ratios.end());
    MedianRatio result;
    // The ratio comes from the samples themselves, not from the resampled ratios, so it need not
    // lie in the middle of the interval.
    result.ratio = MedianOfSorted(b) / MedianOfSorted(a);
    // The share outside the interval is split evenly between both ends: a confidence of 0.95 takes
    // the sorted ratios at 0.025 and 0.975.
    result.low = PercentileOfSorted(ratios, (1 - settings.confidence) / 2);
    result.high = PercentileOfSorted(ratios, (1 + settings.confidence) / 2);
    result.hasInterval = true;
    return result;
}

// Times the whole call, including the destruction of the work's own locals. Work hands its results
// out through captured references.
template <typename Work>
double Milliseconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A scan report as tarvolen-cli writes it: the default 69 sizes (4 KB to 512 MB, four steps a
// doubling), each with 'runs' copy and latency runs.
std::string ScanReportText(size_t runs, double centre, uint64_t seed)
{
    std::string text = "{\"test\": \"scan\", \"parameters\": {\"from_kb\": 4, \"to_kb\": 524288, "
                       "\"steps_per_doubling\": 4, \"threads\": 1}, \"runs\": " +
                       std::to_string(runs) + ", \"points\": [\n";
    for (int step = 0; step <= 68; ++step) {
        // Four steps double the size: steps 0 to 4 give 4, 5, 6, 7 and 8 KB after rounding, and
        // step 68 gives 4 * 2^17 = 524288 KB, the to_kb written above.
        const double kb = std::round(4 * std::exp2(step / 4.0));
        // Within one report no two figures share a seed: copy takes seed to seed + 68, latency
        // seed + 1000 to seed + 1068.
        const std::vector<double> copy = Runs(runs, centre, seed + static_cast<uint64_t>(step));
        const std::vector<double> latency = Runs(runs, 4 + step, seed + 1000 + static_cast<uint64_t>(step));
        std::string copyText, latencyText;
        for (size_t i = 0; i < runs; ++i) {
            copyText += (i ? ", " : "") + Fixed(copy[i], 3);
            latencyText += (i ? ", " : "") + Fixed(latency[i], 3);
        }
        // The separator goes before each point but the first, as JSON allows no trailing comma.
        // The medians are taken from the unrounded runs, while the lists hold three decimals.
        text += std::string(step ? ",\n" : "") + "{\"size_kb\": " + Fixed(kb, 0) +
                ", \"copy_mb_s\": " + Fixed(Summarize(copy).median, 3) + ", \"latency_ns\": " +
                Fixed(Summarize(latency).median, 3) + ", \"copy_mb_s_runs\": [" + copyText +
                "], \"latency_ns_runs\": [" + latencyText + "]}";
    }
    return text + "], \"levels\": [], \"warnings\": []}\n";
}

// Each text is read into the slot of its own index, so machine 37 stays at 37 for the outlier
// count.
std::vector<ReportValue> ReadAll(const std::vector<std::string>& texts)
{
    std::vector<ReportValue> values(texts.size());
    std::string error;
    for (size_t i = 0; i < texts.size(); ++i)
        ReadJson(texts[i], values[i], error);
    return values;
}

// compare's own work on reports held in memory (the files' reading aside): two scans of 1000
// runs, and a group of 100 scans, beside the JSON reading alone.
std::string CompareCommandTable(int runs)
{
    // The texts are made before any clock starts, so making them is not in the figures.
    const std::vector<std::string> pair = {ScanReportText(1000, 10000, 1), ScanReportText(1000, 10300, 2)};
    std::vector<std::string> group;
    std::vector<std::string> names;
    for (uint64_t machine = 0; machine < 100; ++machine) {
        // Only the copy centre is lowered for machine 37; ScanReportText derives the latency
        // centre from the step alone. The index must agree with members[37] below.
        group.push_back(ScanReportText(20, machine == 37 ? 7000 : 10000, 100 + machine));
        names.push_back("node" + std::to_string(machine) + ".json");
    }
    std::vector<double> pairMs, pairReadMs, groupMs, groupReadMs;
    size_t outliers = 0;
    for (int round = 0; round < runs; ++round) {
        pairReadMs.push_back(Milliseconds([&] { ReadAll(pair); }));
        // The whole includes reading the JSON again, so the two columns can be compared directly
        // and the budget covers both.
        pairMs.push_back(Milliseconds([&] {
            const std::vector<ReportValue> values = ReadAll(pair);
            Comparison comparison;
            std::string error;
            CompareReports(values[0], values[1], "a.json", "b.json", comparison, error);
            AddIntervals(comparison);
            RenderComparison(comparison, "a.json", "b.json", CliFormat::Json);
        }));
        groupReadMs.push_back(Milliseconds([&] { ReadAll(group); }));
        groupMs.push_back(Milliseconds([&] {
            const std::vector<ReportValue> values = ReadAll(group);
            GroupedReports grouped;
            std::string error;
            GroupReports(values, names, grouped, error);
            const GroupResult result = CompareGroup(grouped, names);
            // The count starts afresh each round, so the text reports the last round's figures and
            // not a sum over rounds. The 138 are 69 sizes with a copy and a latency figure each.
            outliers = 0;
            for (const GroupFigure& f : result.figures)
                outliers += f.stats.members[37].outlier;
            RenderGroup(result, CliFormat::Json);
        }));
    }
    BenchTable table({"compare's work", "whole ms", "reading the JSON alone ms", "budget"});
    const double pairWhole = MedianOf(pairMs), groupWhole = MedianOf(groupMs);
    table.AddRow({"two scans of 69 sizes, 1000 runs each: intervals of 138 figures", Fixed(pairWhole, 1),
                  Fixed(MedianOf(pairReadMs), 1), pairWhole < 2000 ? "under 2 s" : "OVER 2 s"});
    table.AddRow({"a group of 100 scans of 69 sizes, 20 runs each", Fixed(groupWhole, 1),
                  Fixed(MedianOf(groupReadMs), 1), groupWhole < 5000 ? "under 5 s" : "OVER 5 s"});
    return "\n" + table.Render() + "the planted slow node was an outlier in " + std::to_string(outliers) +
           " of 138 figures (its copy rates are 70 %; its latencies are not planted).\n";
}

}  // namespace

std::string StatisticsSection(int runs)
{
    // The centres differ by 3 %, so the median ratio should come out near 1.03.
    const std::vector<double> baseline = Runs(1000, 10000, 1), candidate = Runs(1000, 10300, 2);
    std::vector<std::vector<double>> group;
    for (uint64_t machine = 0; machine < 100; ++machine)
        group.push_back(Runs(1000, machine == 37 ? 7000 : 10000, 100 + machine));

    BenchTable table({"work", "library median ms", "textbook median ms", "library / textbook",
                      "budget"});
    // One differing bound in any round, at either resample count, turns this false for good.
    bool sameInterval = true;
    MedianRatio shown;
    for (int resamples : {2000, 10000}) {
        BootstrapSettings settings;
        settings.resamples = resamples;
        std::vector<double> library, textbook;
        // Interleaved rounds, so that whatever else the machine does weighs on both alike.
        for (int round = 0; round < runs; ++round) {
            MedianRatio fast, plain;
            library.push_back(Milliseconds([&] { fast = CompareMedians(baseline, candidate, settings); }));
            textbook.push_back(Milliseconds([&] { plain = TextbookBootstrap(baseline, candidate, settings); }));
            sameInterval = sameInterval && fast.low == plain.low && fast.high == plain.high;
            // The closing text quotes the interval at the default number of resamples, so that
            // default has to stay among the counts in this loop; otherwise shown is never filled.
            if (resamples == BootstrapSettings().resamples)
                shown = fast;
        }
        // The budget is judged on the library's median alone; a library / textbook figure below 1
        // means the library is quicker.
        const double ms = MedianOf(library);
        table.AddRow({"median ratio, 1000 runs each, " + std::to_string(resamples) + " resamples",
                      Fixed(ms, 1), Fixed(MedianOf(textbook), 1), Fixed(ms / MedianOf(textbook), 3),
                      ms < 2000 ? "under 2 s" : "OVER 2 s"});
    }

    std::vector<double> groupMs;
    size_t outliers = 0;
    for (int round = 0; round < runs; ++round) {
        groupMs.push_back(Milliseconds([&] {
            std::vector<double> medians;
            for (const std::vector<double>& machine : group)
                medians.push_back(Summarize(machine).median);
            // Without this reset one outlier found in each of five rounds would be reported as
            // five, and the text below expects exactly one.
            outliers = 0;
            for (const GroupMember& member : CompareWithGroup(medians).members)
                outliers += member.outlier;
        }));
    }
    const double ms = MedianOf(groupMs);
    table.AddRow({"100 reports of 1000 runs: summaries, ratios to the group, outliers", Fixed(ms, 1),
                  "-", "-", ms < 5000 ? "under 5 s" : "OVER 5 s"});

    // CompareCommandTable does its own timing while this text is put together, after the rounds
    // above have ended, so neither weighs on the other.
    return "6. The comparison's statistics (medians of " + std::to_string(runs) + " rounds)\n\n" +
           table.Render() + "\nmedian ratio " + Fixed(shown.ratio, 4) + ", 95 % interval " +
           Fixed(shown.low, 4) + " to " + Fixed(shown.high, 4) +
           (sameInterval ? "; the textbook bootstrap gave the same intervals" :
                           "; THE TEXTBOOK BOOTSTRAP GAVE OTHER INTERVALS") +
           "; the group's planted slow machine " + (outliers == 1 ? "was the one outlier" : "was NOT the one outlier (" + std::to_string(outliers) + " outliers)") +
           ".\n" + CompareCommandTable(runs);
}
