// The names of the fields of every report, in one place: the writers write them and the
// compare reader reads them back. A CSV column of per-run figures is NAME_1 .. NAME_runs.
#pragma once

namespace field {

// Every report of a test or a scan.
inline constexpr char kTest[] = "test";
inline constexpr char kParameters[] = "parameters";
inline constexpr char kRuns[] = "runs";
inline constexpr char kWarnings[] = "warnings";
inline constexpr char kFormatVersion[] = "format_version";  // optional; 1 when absent

// The parameters of each test.
inline constexpr char kStartMb[] = "start_mb";
inline constexpr char kEndMb[] = "end_mb";
inline constexpr char kStepMb[] = "step_mb";
inline constexpr char kL1Kb[] = "l1_kb";
inline constexpr char kL2Kb[] = "l2_kb";
inline constexpr char kMmx[] = "mmx";
inline constexpr char kThreads[] = "threads";
inline constexpr char kFromKb[] = "from_kb";
inline constexpr char kToKb[] = "to_kb";
inline constexpr char kStepsPerDoubling[] = "steps_per_doubling";

// Sweep, cache and width: one object (one CSV row) per measurement.
inline constexpr char kMeasurements[] = "measurements";
inline constexpr char kIndex[] = "index";  // CSV only: 1, 2, ...
inline constexpr char kCaption[] = "caption";
inline constexpr char kRateText[] = "rate_text";
inline constexpr char kMegabytes[] = "megabytes";
inline constexpr char kRates[] = "rates";
inline constexpr char kRate[] = "rate";  // CSV: rate_1 ..
inline constexpr char kMin[] = "min";
inline constexpr char kMedian[] = "median";
inline constexpr char kMax[] = "max";
inline constexpr char kElapsedMs[] = "elapsed_ms";
inline constexpr char kElapsedUs[] = "elapsed_us";
inline constexpr char kPreciseRates[] = "precise_rates";
inline constexpr char kPreciseRate[] = "precise_rate";  // CSV: precise_rate_1 ..
inline constexpr char kPreciseMin[] = "precise_min";
inline constexpr char kPreciseMedian[] = "precise_median";
inline constexpr char kPreciseMax[] = "precise_max";
inline constexpr char kThreadRates[] = "thread_rates";
inline constexpr char kThreadPreciseRates[] = "thread_precise_rates";

// Scan: one object (one CSV row) per size, then the levels.
inline constexpr char kPoints[] = "points";
inline constexpr char kSizeKb[] = "size_kb";
inline constexpr char kCopyMbS[] = "copy_mb_s";
inline constexpr char kLatencyNs[] = "latency_ns";
inline constexpr char kCopyMbSRuns[] = "copy_mb_s_runs";
inline constexpr char kLatencyNsRuns[] = "latency_ns_runs";
inline constexpr char kCopyRepeats[] = "copy_repeats";
inline constexpr char kCopyUs[] = "copy_us";
inline constexpr char kLoads[] = "loads";
inline constexpr char kLatencyUs[] = "latency_us";
inline constexpr char kThreadCopyMbS[] = "thread_copy_mb_s";
inline constexpr char kThreadCopyMbSRuns[] = "thread_copy_mb_s_runs";
inline constexpr char kLevels[] = "levels";
inline constexpr char kLevel[] = "level";
inline constexpr char kMeasuredKb[] = "measured_kb";
inline constexpr char kReportedKb[] = "reported_kb";
inline constexpr char kReportedSource[] = "reported_source";

// Info.
inline constexpr char kProcessor[] = "processor";
inline constexpr char kVendor[] = "vendor";
inline constexpr char kBrand[] = "brand";
inline constexpr char kCaches[] = "caches";
inline constexpr char kType[] = "type";
inline constexpr char kCacheSource[] = "cache_source";
inline constexpr char kClocks[] = "clocks";
inline constexpr char kMeasurement[] = "measurement";
inline constexpr char kDescription[] = "description";
inline constexpr char kResolutionNs[] = "resolution_ns";
inline constexpr char kPrecise[] = "precise";
inline constexpr char kName[] = "name";
inline constexpr char kSmallestStepNs[] = "smallest_step_ns";
// Info as CSV: key, value rows.
inline constexpr char kKey[] = "key";
inline constexpr char kValue[] = "value";
inline constexpr char kMeasurementClockResolutionNs[] = "measurement_clock_resolution_ns";
inline constexpr char kPreciseClock[] = "precise_clock";
inline constexpr char kPreciseClockResolutionNs[] = "precise_clock_resolution_ns";
inline constexpr char kPreciseClockSmallestStepNs[] = "precise_clock_smallest_step_ns";

// Compare: the two reports, then per measurement each figure in both and their ratio.
inline constexpr char kA[] = "a";
inline constexpr char kB[] = "b";
inline constexpr char kFile[] = "file";
inline constexpr char kRatio[] = "ratio";
inline constexpr char kNotes[] = "notes";
inline constexpr char kCiLow[] = "ci_low";
inline constexpr char kCiHigh[] = "ci_high";
inline constexpr char kVerdict[] = "verdict";
inline constexpr char kMachineDifferences[] = "machine_differences";
inline constexpr char kNoInterval[] = "no_interval";
inline constexpr char kGate[] = "gate";
// Compare of three or more: the reports, then per measurement and figure the group's median,
// each report's ratio to it and the outliers.
inline constexpr char kReports[] = "reports";
inline constexpr char kFigures[] = "figures";
inline constexpr char kGroupMedian[] = "group_median";
inline constexpr char kRatios[] = "ratios";
inline constexpr char kOutliers[] = "outliers";

}  // namespace field
