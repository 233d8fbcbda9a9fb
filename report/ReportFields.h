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

// Every report from format 2: "figures", one object per figure with its name, labels, unit,
// which way is better, whether it is judged, its summary and its runs.
inline constexpr char kFigureLabels[] = "labels";
inline constexpr char kFigureUnit[] = "unit";
inline constexpr char kFigureBetter[] = "better";
inline constexpr char kFigureJudged[] = "judged";

// The parameters of each test.
inline constexpr char kStartMb[] = "start_mb";
inline constexpr char kEndMb[] = "end_mb";
inline constexpr char kStepMb[] = "step_mb";
inline constexpr char kL1Kb[] = "l1_kb";
inline constexpr char kL2Kb[] = "l2_kb";
inline constexpr char kMmx[] = "mmx";
inline constexpr char kThreads[] = "threads";
inline constexpr char kSizesKb[] = "sizes_kb";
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
inline constexpr char kSpanUs[] = "span_us";               // first start to last end
inline constexpr char kStartSkewUs[] = "start_skew_us";     // latest start minus earliest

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
inline constexpr char kCopySpanUs[] = "copy_span_us";
inline constexpr char kCopyStartSkewUs[] = "copy_start_skew_us";
inline constexpr char kLevels[] = "levels";
inline constexpr char kLevel[] = "level";
inline constexpr char kMeasuredKb[] = "measured_kb";
inline constexpr char kReportedKb[] = "reported_kb";
inline constexpr char kReportedSource[] = "reported_source";
// Scan in huge pages: what was asked and granted, the huge-page curve and the TLB's share.
inline constexpr char kPages[] = "pages";
inline constexpr char kRequested[] = "requested";
inline constexpr char kHugeObtained[] = "huge_obtained";
inline constexpr char kLatencyHugeNs[] = "latency_huge_ns";
inline constexpr char kLatencyHugeNsRuns[] = "latency_huge_ns_runs";
inline constexpr char kTlbNs[] = "tlb_ns";
inline constexpr char kHugeKb[] = "huge_kb";
inline constexpr char kTlbReachKb[] = "tlb_reach_kb";
inline constexpr char kLevelsNote[] = "levels_note";

// Latency with several chains: one object (one CSV row) per size and chain count.
inline constexpr char kRows[] = "rows";
inline constexpr char kChains[] = "chains";
inline constexpr char kNsPerLoad[] = "ns_per_load";
inline constexpr char kMissesInFlight[] = "misses_in_flight";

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
inline constexpr char kReport[] = "report";
inline constexpr char kFigure[] = "figure";
// How far a report lies from the group: in scaled median absolute deviations of ln(value),
// or of the values themselves in a figure with one of 0 or below.
inline constexpr char kDeviations[] = "deviations";

// Every report: the machine its figures come from ("machine"), and the self-checks made
// before and after measuring ("self_checks").
inline constexpr char kMachine[] = "machine";
inline constexpr char kCpuModel[] = "cpu_model";
inline constexpr char kBrandString[] = "brand_string";
inline constexpr char kFamily[] = "family";
inline constexpr char kModel[] = "model";
inline constexpr char kStepping[] = "stepping";
inline constexpr char kMicrocode[] = "microcode";
inline constexpr char kLogicalProcessors[] = "logical_processors";
inline constexpr char kPhysicalProcessors[] = "physical_processors";
inline constexpr char kHypervisorPresent[] = "hypervisor_present";
inline constexpr char kHypervisor[] = "hypervisor";
inline constexpr char kOs[] = "os";
inline constexpr char kKernel[] = "kernel";
inline constexpr char kMemoryMb[] = "memory_mb";
inline constexpr char kNumaNodes[] = "numa_nodes";
// The machine's model ("topology" in "machine").
inline constexpr char kTopology[] = "topology";
inline constexpr char kTopologySource[] = "source";
inline constexpr char kProcessors[] = "processors";
inline constexpr char kAllowedProcessors[] = "allowed_processors";
inline constexpr char kPackages[] = "packages";
inline constexpr char kCores[] = "cores";
inline constexpr char kThreadsPerCore[] = "threads_per_core";
inline constexpr char kSizeBytes[] = "size_bytes";
inline constexpr char kInstances[] = "instances";
inline constexpr char kNodes[] = "nodes";
inline constexpr char kNode[] = "node";
inline constexpr char kMemoryBytes[] = "memory_bytes";
inline constexpr char kKinds[] = "kinds";
inline constexpr char kEfficiency[] = "efficiency";
// Where a run's threads ran ("placement": policy and each thread's processor).
inline constexpr char kPlacement[] = "placement";
inline constexpr char kPolicy[] = "policy";
inline constexpr char kGovernor[] = "governor";
inline constexpr char kThp[] = "thp";
inline constexpr char kProgramVersion[] = "program_version";
inline constexpr char kCompiler[] = "compiler";
inline constexpr char kBuild[] = "build";
inline constexpr char kCommandLine[] = "command_line";
inline constexpr char kStartedUtc[] = "started_utc";
inline constexpr char kSelfChecks[] = "self_checks";
inline constexpr char kPreciseClockCheck[] = "precise_clock";
inline constexpr char kMillisecondClockCheck[] = "millisecond_clock";
inline constexpr char kMonotonic[] = "monotonic";
inline constexpr char kWarmUp[] = "warm_up";
inline constexpr char kWarmUpMs[] = "ms";
inline constexpr char kSettled[] = "settled";
inline constexpr char kCheckMs[] = "check_ms";

// Sweep, cache and width with --repeat: each figure's spread beside min, median and max.
inline constexpr char kP10[] = "p10";
inline constexpr char kP90[] = "p90";
inline constexpr char kCv[] = "cv";
inline constexpr char kPreciseP10[] = "precise_p10";
inline constexpr char kPreciseP90[] = "precise_p90";
inline constexpr char kPreciseCv[] = "precise_cv";

}  // namespace field
