// The checks' report section and the warnings on measured figures.
#include "cli/runs/RunChecks.h"

#include <algorithm>
#include <cstdlib>

#include "engine/checks/CheckText.h"
#include "engine/checks/SpreadWarning.h"
#include "engine/checks/ThreadWarnings.h"
#include "engine/checks/TickRule.h"
#include "engine/statistics/SampleSummary.h"
#include "report/ReportFields.h"

namespace {

using Layout = ReportValue::Layout;

// A clock with no steps was never seen to move and so has no measured resolution. It is written as
// null, which a reader can tell apart from a resolution of 0.
ReportValue ClockValue(const ClockCheck& check)
{
    return ReportValue::Object()
        .Add(field::kResolutionNs, check.steps == 0
                                       ? ReportValue::Null()
                                       : ReportValue::Whole(static_cast<int64_t>(check.resolutionNs)))
        .Add(field::kMonotonic, ReportValue::Bool(check.monotonic));
}

// The run (index) with the shortest interval of a record: the one a tick rule judges.
size_t ShortestRun(const std::vector<double>& elapsedUs)
{
    // Of equal intervals the first run is taken. The list must not be empty: the result would be
    // 0, an index with no element behind it. MeasuredFigureWarnings skips such records before it
    // calls this.
    return static_cast<size_t>(std::min_element(elapsedUs.begin(), elapsedUs.end()) -
                               elapsedUs.begin());
}

// The warning functions answer with an empty string when there is nothing to warn about, so each
// result can be passed through here without a test at the call.
void AddIfAny(std::vector<std::string>& warnings, const std::string& warning)
{
    if (!warning.empty())
        warnings.push_back(warning);
}

// The run whose threads started furthest apart for their slowest one's interval.
size_t MostSkewedRun(const MeasurementRecord& record)
{
    size_t worst = 0;
    // Starts below any possible share, so the first run with a usable share is taken even when its
    // skew is 0.
    double worstShare = -1;
    for (size_t r = 0; r < record.startSkewUs.size() && r < record.elapsedUs.size(); ++r) {
        // The skew counts relative to the interval, not by itself: 5 us in 100 us is 0.05 and
        // outweighs 8 us in 400 us, which is 0.02. A 0/0 share is NaN, fails the comparison and is
        // passed over.
        const double share = record.startSkewUs[r] / record.elapsedUs[r];
        if (share > worstShare) {
            worstShare = share;
            worst = r;
        }
    }
    return worst;
}

void ThreadFigureWarnings(const std::string& figure, const MeasurementRecord& record,
                          std::vector<std::string>& warnings)
{
    std::vector<double> threadNs;
    std::vector<double> threadRates;
    for (size_t t = 0; t < record.threadElapsedUs.size(); ++t) {
        // Each thread is reduced to its median over the runs, with NaN values removed before the
        // median is taken. The factor 1e3 turns the record's microseconds into the nanoseconds
        // that the time warnings work in.
        threadNs.push_back(MedianOfSorted(SortedWithoutNaN(record.threadElapsedUs[t])) * 1e3);
        threadRates.push_back(MedianOfSorted(SortedWithoutNaN(record.ThreadPreciseRates(t))));
    }
    const int threads = static_cast<int>(record.threadElapsedUs.size());
    if (!record.startSkewUs.empty()) {
        // Both arguments of the warning must come from this same run, since a skew means something
        // only against the interval it occurred in.
        const size_t run = MostSkewedRun(record);
        AddIfAny(warnings, StartSkewWarning(figure, threads, record.startSkewUs[run] * 1e3,
                                            record.elapsedUs[run] * 1e3));
    }
    AddIfAny(warnings, ThreadTimeWarning(figure, threadNs));
    // Sets the median of the total rates against the median of each thread, so one unusual run
    // does not decide the outcome.
    AddIfAny(warnings, AggregateRateWarning(figure, MedianOfSorted(SortedWithoutNaN(record.PreciseRates())),
                                            threadRates));
}

}  // namespace

ReportValue SelfCheckSection(const PreRunChecks& checks)
{
    ReportValue warmUp = ReportValue::Object();
    // Without a warm-up the whole member becomes null instead of an object of zeros, which would
    // read as a warm-up that took no time.
    if (checks.warmedUp)
        warmUp.Add(field::kWarmUpMs,
                   ReportValue::Number(static_cast<double>(checks.warmUp.elapsedNs) / 1e6, 3))
            .Add(field::kMeasurements, ReportValue::Whole(checks.warmUp.measurements))
            .Add(field::kSettled, ReportValue::Bool(checks.warmUp.settled));
    else
        warmUp = ReportValue::Null();
    return ReportValue::Object(Layout::Lines)
        .Add(field::kPreciseClockCheck, ClockValue(checks.precise))
        .Add(field::kMillisecondClockCheck, ClockValue(checks.millisecond))
        .Add(field::kWarmUp, warmUp)
        .Add(field::kCheckMs, ReportValue::Number(static_cast<double>(checks.costNs) / 1e6, 3));
}

std::string SelfCheckText(const PreRunChecks& checks)
{
    // The two findings are independent, so a clock can get both: the tick or "never moved" first,
    // then ", went back" if it was not monotonic.
    const auto describe = [](const ClockCheck& check) {
        return (check.steps == 0 ? std::string("never moved")
                                 : DurationText(static_cast<double>(check.resolutionNs)) + " a tick") +
               (check.monotonic ? "" : ", went back");
    };
    // Both labels are padded to 12 characters so that the text after them lines up in the two
    // rows.
    std::string out = "clocks:     precise " + describe(checks.precise) + ", whole-ms " +
                      describe(checks.millisecond) + "\n";
    out += "warm-up:    ";
    if (!checks.warmedUp)
        out += "none\n";
    else
        out += DurationText(static_cast<double>(checks.warmUp.elapsedNs)) + ", " +
               std::to_string(checks.warmUp.measurements) + " measurements, " +
               (checks.warmUp.settled ? "settled" : "not settled") + "\n";
    return out;
}

std::string MeasurementTitle(const std::string& test, size_t index, const MeasurementRecord& record)
{
    static const char* const kCacheStages[] = {"L1 stage", "L2 stage", "main-memory stage"};
    static const char* const kWidths[] = {"8-bit transfer", "16-bit transfer", "32-bit transfer",
                                          "64-bit (MMX) transfer"};
    // The index is tested before the array is read, so a measurement beyond the known stages gets
    // the numbered name below.
    if (test == "cache" && index < 3)
        return kCacheStages[index];
    if (test == "width" && index < 4)
        return kWidths[index];
    if (test == "sweep") {
        char* end = nullptr;
        // The size is the number the caption begins with, so a caption starting with "16" gives
        // "16 MB block". If strtol reads no digits it leaves end at the start of the text; that
        // case, and a size of 0 or less, falls through to the numbered name.
        const long mb = std::strtol(record.caption.c_str(), &end, 10);
        if (end != record.caption.c_str() && mb > 0)
            return std::to_string(mb) + " MB block";
    }
    return "measurement " + std::to_string(index + 1);
}

std::vector<std::string> MeasuredFigureWarnings(const TestReport& report, uint64_t msTickNs,
                                                uint64_t preciseTickNs)
{
    std::vector<std::string> warnings;
    for (size_t i = 0; i < report.measurements.size(); ++i) {
        const MeasurementRecord& record = report.measurements[i];
        // An index found in one of these lists is used in the others below, so all three must have
        // the same length and at least one run. A record that fails this gets no warnings at all.
        if (record.elapsedUs.empty() || record.elapsedMs.size() != record.elapsedUs.size() ||
            record.rates.size() != record.elapsedUs.size())
            continue;
        const std::string figure = "the " + MeasurementTitle(report.test, i, record);
        const std::vector<double> precise = record.PreciseRates();
        // The run with the fewest whole milliseconds is the one whose stored rate suffers most
        // from rounding to a tick, so it stands for the record. Of equal runs the first is taken.
        const size_t fewestMs = static_cast<size_t>(
            std::min_element(record.elapsedMs.begin(), record.elapsedMs.end()) -
            record.elapsedMs.begin());
        AddIfAny(warnings, StoredRateWarning(figure, record.rates[fewestMs],
                                             record.elapsedMs[fewestMs], msTickNs,
                                             precise[fewestMs]));
        const size_t shortest = ShortestRun(record.elapsedUs);
        // The cast drops the fraction of a nanosecond: 12.3456 us becomes 12345 ns.
        AddIfAny(warnings, PreciseIntervalWarning(
                               figure, static_cast<uint64_t>(record.elapsedUs[shortest] * 1e3),
                               preciseTickNs));
        AddIfAny(warnings, SpreadWarning(figure + "'s precise rate", Summarize(precise).cv,
                                         static_cast<int>(precise.size())));
        // The per-thread lists are empty for a single thread, so these warnings apply only where
        // threads can be compared.
        if (record.threadElapsedUs.size() > 1)
            ThreadFigureWarnings(figure, record, warnings);
    }
    return warnings;
}
