// Text, CSV and JSON renderings of the bandwidth command's report.
#include "cli/bandwidth/BandwidthFormats.h"
#include "cli/threads/ThreadPlacement.h"

#include "report/CsvWriter.h"
#include "report/JsonWriter.h"
#include "report/ReportFields.h"
#include "report/TextWriter.h"

namespace {

// The level's number as reported, or its place among the pass's steps.
int64_t LevelNumber(const BandwidthSurvey& survey, size_t i)
{
    // A level without a number of its own counts from its position: index 1 with level 0 is shown
    // as level 2.
    return survey.levels[i].level > 0 ? survey.levels[i].level : static_cast<int64_t>(i + 1);
}

using Layout = ReportValue::Layout;

// Shared by the text, the CSV and the record, so the same figure reads alike in each.
const int kDecimals = 3;

// The fields of this report beyond the common ones.
const char kKernels[] = "kernels";
const char kName[] = "name";
const char kWidthBits[] = "width_bits";
const char kAvailable[] = "available";
const char kMissing[] = "missing";
const char kResults[] = "results";
// This name, the place and the block size are keys in the record and column names in the CSV, so
// renaming one changes both outputs.
const char kKernel[] = "kernel";
const char kPlace[] = "place";
const char kBlockBytes[] = "block_bytes";
// Also the base name of the CSV's numbered columns, one for each run.
const char kMbS[] = "mb_s";
const char kBusMbS[] = "bus_mb_s";
const char kMbSRuns[] = "mb_s_runs";
const char kStreamingMbS[] = "streaming_mb_s";
const char kStreamingMbSRuns[] = "streaming_mb_s_runs";
const char kPasses[] = "passes";
const char kUs[] = "us";
const char kLevels[] = "levels";
const char kLastKb[] = "last_kb";
const char kPeak[] = "peak";
const char kAccess[] = "access";
const char kBest[] = "best";
// The figure itself, null when unknown; the field after it says in words where the figure comes
// from or why there is none.
const char kTheoreticalMbS[] = "theoretical_mb_s";
const char kTheoretical[] = "theoretical";
const char kUnits[] = "units";

// For example, a copy with ordinary stores that reads 64 bytes and writes 64 counts 128 bytes for
// the kernel and 192 on the bus, because the written line is read first. With non-temporal stores
// both are 128.
const char kConventions[] =
    "MiB/s = 2^20 bytes a second. \"kernel\": the bytes the kernel reads and writes, as "
    "likwid-bench and STREAM count them;\n\"bus\": those plus the read of each line an "
    "ordinary store allocates first (non-temporal stores allocate none).\n";

// Whole KB, any remainder dropped. Each rendering and the figures' labels take the size from here,
// so rows can be matched across outputs.
ReportValue SizeKb(const BandwidthSample& sample)
{
    return ReportValue::Whole(static_cast<int64_t>(sample.workingSetBytes / 1024));
}

// One sample as an object: the summary figures first, then from the place on the details, with the
// lists holding one entry per measurement. Those lists let a reader recompute the rates from
// passes, block size and time.
ReportValue ResultValue(const BandwidthSample& s)
{
    std::vector<double> passes, us;
    for (uint64_t p : s.passes)
        passes.push_back(static_cast<double>(p));
    // Nanoseconds become microseconds: 1500 ns is written as 1.500. Three decimals keep the single
    // nanosecond.
    for (uint64_t ns : s.ns)
        us.push_back(static_cast<double>(ns) * 1e-3);
    ReportValue value = ReportValue::Object();
    value.Add(kKernel, ReportValue::Text(s.kernel))
        .Add(field::kSizeKb, SizeKb(s))
        .Add(field::kThreads, ReportValue::Whole(s.threads))
        .Add(kMbS, ReportValue::Number(s.KernelMbS(), kDecimals))
        .Add(kBusMbS, ReportValue::Number(s.BusMbS(), kDecimals))
        .AddOnNewLine(kPlace, s.place.empty() ? ReportValue::Null() : ReportValue::Text(s.place))
        .Add(kBlockBytes, ReportValue::Whole(static_cast<int64_t>(s.blockBytes)))
        .Add(kMbSRuns, ReportValue::Numbers(s.KernelRates(), kDecimals))
        .Add(kPasses, ReportValue::Numbers(passes, 0))
        .Add(kUs, ReportValue::Numbers(us, kDecimals));
    // Span, start skew and streaming rate describe how threads overlap, so a sample with one
    // thread leaves these keys out altogether instead of writing null. A reader of the record must
    // allow for their absence.
    if (s.threads > 1) {
        std::vector<double> spanUs, skewUs;
        for (uint64_t ns : s.spanNs)
            spanUs.push_back(static_cast<double>(ns) * 1e-3);
        for (uint64_t ns : s.skewNs)
            skewUs.push_back(static_cast<double>(ns) * 1e-3);
        value.Add(field::kSpanUs, ReportValue::Numbers(spanUs, kDecimals))
            .Add(field::kStartSkewUs, ReportValue::Numbers(skewUs, kDecimals))
            .Add(kStreamingMbS, ReportValue::Number(s.StreamingMbS(), kDecimals))
            .Add(kStreamingMbSRuns, ReportValue::Numbers(s.streamingRates, kDecimals));
    }
    return value;
}

// An empty kernel name marks an access for which nothing was measured. Its kernel and both rates
// become null, so that a rate of 0 is not mistaken for a result; the access and the thread count
// are still written.
ReportValue PeakValue(const BandwidthReport& report)
{
    ReportValue best = ReportValue::Array(Layout::Lines);
    for (const BandwidthPeak& peak : report.survey.peaks)
        best.Add(ReportValue::Object()
                     .Add(kAccess, ReportValue::Text(peak.access))
                     .Add(kKernel, peak.kernel.empty() ? ReportValue::Null()
                                                       : ReportValue::Text(peak.kernel))
                     .Add(field::kThreads, ReportValue::Whole(peak.threads))
                     .Add(kMbS, peak.kernel.empty() ? ReportValue::Null()
                                                    : ReportValue::Number(peak.mbS, kDecimals))
                     .Add(kBusMbS, peak.kernel.empty()
                                       ? ReportValue::Null()
                                       : ReportValue::Number(peak.busMbS, kDecimals)));
    // The theoretical figure is optional and is dereferenced only behind the test for it. With
    // four modules, one of them known only by its rated speed, the explanation reads "SMBIOS: 4
    // modules, some at rated speed"; without a figure it begins "unknown: " and gives the reason,
    // or "no figure" when there is none.
    const TheoreticalPeak& theory = report.theoretical;
    return ReportValue::Object(Layout::Lines)
        .Add(kBest, best)
        .Add(kTheoreticalMbS, theory.mbPerSecond ? ReportValue::Number(*theory.mbPerSecond, kDecimals)
                                                 : ReportValue::Null())
        .Add(kTheoretical,
             ReportValue::Text(theory.mbPerSecond
                                   ? "SMBIOS: " + std::to_string(theory.populatedModules) +
                                         " modules" +
                                         (theory.fromRatedSpeed ? ", some at rated speed" : "")
                                   : "unknown: " + theory.unknownReason.value_or("no figure")));
}

// Goes through the same ReportValue formatting as the tables, so a rate in the peak lines has the
// same decimals as its row above.
std::string Mbs(double value)
{
    return TextValue(ReportValue::Number(value, kDecimals));
}

}  // namespace

// Lists the whole kernel table, also what this processor cannot run, so the report can say why a
// kernel is absent from the results.
std::vector<KernelListing> ListKernels(const ProcessorFeatures& features)
{
    std::vector<KernelListing> list;
    for (const KernelRow& row : KernelTable()) {
        // Null means the kernel can run here. It is turned into an empty text below, because a
        // null pointer must not be used to build a string.
        const char* missing = KernelMissing(row, features);
        list.push_back({row.name, row.widthBits, missing == nullptr, missing ? missing : ""});
    }
    return list;
}

namespace {

// The command's own parts of the report, in their order: placement (with threads on their
// own processors), units, kernels, levels, results, peak (with --peak).
ReportValue BandwidthDetail(const BandwidthReport& report)
{
    // Unavailable kernels are included, with the missing feature as text; for an available one
    // that field is null.
    ReportValue kernels = ReportValue::Array(Layout::Lines);
    for (const KernelListing& k : report.kernels)
        kernels.Add(ReportValue::Object()
                        .Add(kName, ReportValue::Text(k.name))
                        .Add(kWidthBits, ReportValue::Whole(k.widthBits))
                        .Add(kAvailable, ReportValue::Bool(k.available))
                        .Add(kMissing, k.available ? ReportValue::Null() : ReportValue::Text(k.missing)));
    ReportValue levels = ReportValue::Array(Layout::Lines);
    // Runs by index because LevelNumber needs the position for levels that carry no number.
    for (size_t i = 0; i < report.survey.levels.size(); ++i)
        levels.Add(ReportValue::Object()
                       .Add(field::kLevel, ReportValue::Whole(LevelNumber(report.survey, i)))
                       .Add(kLastKb, ReportValue::Whole(report.survey.levels[i].lastKB))
                       .Add(field::kLatencyNs,
                            ReportValue::Number(report.survey.levels[i].latencyNs, kDecimals)));
    ReportValue results = ReportValue::Array(Layout::Lines);
    for (const BandwidthSample& sample : report.survey.results)
        results.Add(ResultValue(sample));
    ReportValue value = ReportValue::Object();
    // Left out when the threads have no processors of their own, so the key's presence tells that
    // they were placed.
    if (!report.threadProcessors.empty())
        value.Add(field::kPlacement, PlacementValue(report.placement, report.threadProcessors));
    value.Add(kUnits, ReportValue::Text("mb_s: bytes the kernel moves; bus_mb_s: with the "
                                        "write-allocate reads of ordinary stores; streaming_mb_s: "
                                        "the kernel's bytes while every thread streamed; MB = 2^20 bytes"))
        .Add(kKernels, kernels)
        .Add(kLevels, levels)
        .Add(kResults, results);
    // Follows the --peak option and not the number of peaks found: with --peak and nothing
    // measured the section is still there.
    if (report.peak)
        value.Add(kPeak, PeakValue(report));
    return value;
}

}  // namespace

// Builds the report for reading, from general to particular: conditions, levels, the table of
// samples, kernels not available, peaks. Four threads and three runs open it with "test: bandwidth
// (4 threads), 3 runs (medians)".
std::string RenderBandwidthText(const BandwidthReport& report)
{
    std::string out = "test: bandwidth (" + std::to_string(report.threads) +
                      (report.threads == 1 ? " thread" : " threads") + "), " +
                      std::to_string(report.runs) +
                      (report.runs == 1 ? " run\n" : " runs (medians)\n") + kConventions;
    if (!report.threadProcessors.empty())
        out += PlacementLine(report.placement, report.threadProcessors);
    // The levels explain where the sizes came from, so they are printed only when the user gave
    // none. A line might read "levels (from a short latency pass): L1 32 KB L2 1024 KB". The
    // record lists the levels in either case.
    if (report.sizesKB.empty()) {
        out += report.survey.levelsReported ? "levels (as the system reports them):"
                                            : "levels (from a short latency pass):";
        if (report.survey.levels.empty())
            out += " none seen";
        for (size_t i = 0; i < report.survey.levels.size(); ++i)
            out += " L" + std::to_string(LevelNumber(report.survey, i)) + " " +
                   std::to_string(report.survey.levels[i].lastKB) + " KB";
        out += "\n";
    }

    // The streaming column only where some row has several threads: for one it is the
    // kernel's own figure again.
    bool severalThreads = false;
    // Must be settled before the table is begun, because the columns, the heading and each row
    // depend on it. One sample with several threads is enough to add the column for all.
    for (const BandwidthSample& s : report.survey.results)
        severalThreads = severalThreads || s.threads > 1;
    TextTable table;
    table.gap = "  ";
    table.columns = {{TextColumn::Align::Left, 14, true},  {TextColumn::Align::Left, 6, true},
                     {TextColumn::Align::Right, 10, true}, {TextColumn::Align::Right, 7, true},
                     {TextColumn::Align::Right, 14, true}, {TextColumn::Align::Right, 14, true}};
    // The headings are an ordinary first row, so their cells must stand in the order of the
    // columns above and of the sample rows below.
    table.rows.push_back({ReportValue::Text("kernel"), ReportValue::Text("place"),
                          ReportValue::Text("size (KB)"), ReportValue::Text("threads"),
                          ReportValue::Text("kernel MiB/s"), ReportValue::Text("bus MiB/s")});
    // Has to come before the first sample is added: rows.back() is still the heading row here.
    if (severalThreads) {
        table.columns.push_back({TextColumn::Align::Right, 16, true});
        table.rows.back().push_back(ReportValue::Text("all stream MiB/s"));
    }
    for (const BandwidthSample& s : report.survey.results) {
        table.rows.push_back({ReportValue::Text(s.kernel),
                              ReportValue::Text(s.place.empty() ? "-" : s.place), SizeKb(s),
                              ReportValue::Whole(s.threads),
                              ReportValue::Number(s.KernelMbS(), kDecimals),
                              ReportValue::Number(s.BusMbS(), kDecimals)});
        // A row with one thread gets a dash, so each row has as many cells as there are columns.
        if (severalThreads)
            table.rows.back().push_back(s.threads > 1 ? ReportValue::Number(s.StreamingMbS(), kDecimals)
                                                      : ReportValue::Text("-"));
    }
    out += "\n" + WriteTextTable(table);
    if (severalThreads)
        out += "all stream: the kernel's bytes of every thread inside the window in which all of them "
               "ran, over it\n";

    // Collected first, so that the heading appears only when at least one kernel is unavailable.
    std::string unavailable;
    for (const KernelListing& k : report.kernels)
        if (!k.available)
            unavailable += "  " + k.name + ": " + k.missing + "\n";
    if (!unavailable.empty())
        out += "\nnot available here:\n" + unavailable;

    if (report.peak) {
        out += "\npeak in main memory (kernel MiB/s, bus MiB/s):\n";
        // An access without a measured kernel still gets its line, saying so, and no figures.
        for (const BandwidthPeak& peak : report.survey.peaks)
            out += "  " + peak.access + ": " +
                   (peak.kernel.empty()
                        ? std::string("no kernel measured")
                        : peak.kernel + ", " + std::to_string(peak.threads) +
                              (peak.threads == 1 ? " thread, " : " threads, ") + Mbs(peak.mbS) +
                              " MiB/s kernel, " + Mbs(peak.busMbS) + " MiB/s bus") +
                   "\n";
        // Printed whenever peaks are, as a measure for the figures above; without a number the
        // reason stands in brackets.
        const TheoreticalPeak& theory = report.theoretical;
        out += "  theoretical (SMBIOS): " +
               (theory.mbPerSecond ? Mbs(*theory.mbPerSecond) + " MiB/s"
                                   : "unknown (" + theory.unknownReason.value_or("no figure") + ")") +
               "\n";
    }
    return out;
}

// One row per sample. Unlike the text table it leaves an unknown place empty instead of writing a
// dash, and it has the streaming column even when all samples ran on one thread.
std::string RenderBandwidthCsv(const BandwidthReport& report)
{
    CsvTable table;
    // The eight names here must match the first eight cells of each row below in order; nothing
    // else ties a cell to its heading.
    for (const char* name : {kKernel, kPlace, field::kSizeKb, field::kThreads, kBlockBytes, kMbS,
                             kBusMbS, kStreamingMbS})
        table.AddColumn(name);
    // The columns for the single runs come last, so their number can vary with the runs while the
    // fixed columns keep their positions.
    table.AddNumberedColumns(kMbS, report.runs);
    for (const BandwidthSample& s : report.survey.results) {
        std::vector<ReportValue> row = {
            ReportValue::Text(s.kernel), ReportValue::Text(s.place), SizeKb(s),
            ReportValue::Whole(s.threads), ReportValue::Whole(static_cast<int64_t>(s.blockBytes)),
            ReportValue::Number(s.KernelMbS(), kDecimals), ReportValue::Number(s.BusMbS(), kDecimals),
            ReportValue::Number(s.StreamingMbS(), kDecimals)};
        for (double rate : s.KernelRates())
            row.push_back(ReportValue::Number(rate, kDecimals));
        table.rows.push_back(row);
    }
    return WriteCsv(table);
}

// The record in the form common to the commands: what was asked, the warnings, the detail for
// reading, and the figures for comparing. Each sample gives two figures, and a third with several
// threads: three samples on one thread and two on four make 3 x 2 + 2 x 3 = 12.
ResultRecord BandwidthResult(const BandwidthReport& report)
{
    // Converted to double, as the list of numbers needs. An empty list records that no sizes were
    // asked for.
    std::vector<double> sizes(report.sizesKB.begin(), report.sizesKB.end());
    ResultRecord record;
    record.test = "bandwidth";
    record.parameters = ReportValue::Object()
                            .Add(field::kThreads, ReportValue::Whole(report.threads))
                            .Add(field::kSizesKb, ReportValue::Numbers(sizes, 0))
                            .Add(kPeak, ReportValue::Bool(report.peak));
    record.runs = report.runs;
    // Taken as they stand, so warnings that belong in the record must be in the survey before this
    // is called.
    record.warnings = report.survey.warnings;
    record.detail = BandwidthDetail(report);
    for (const BandwidthSample& sample : report.survey.results) {
        // The labels tell apart figures of the same name, so they hold all that varies between
        // samples: kernel, place, size and threads. The place is left out when unknown; the size
        // is there in any case.
        std::vector<FigureLabel> labels = {FigureLabel::Text(kKernel, sample.kernel)};
        if (!sample.place.empty())
            labels.push_back(FigureLabel::Text(kPlace, sample.place));
        labels.push_back(FigureLabel::Whole(field::kSizeKb, SizeKb(sample).whole));
        labels.push_back(FigureLabel::Whole(field::kThreads, sample.threads));
        const size_t runs = static_cast<size_t>(report.runs);
        // The only figure of a sample that keeps its 'judged' setting; the others below have it
        // cleared.
        record.figures.push_back(RateFigure("rate", labels, kDecimals, PaddedRuns(sample.KernelRates(), runs)));
        // The kernel's rate times a fixed factor of the same timings: shown, compared, never
        // judged a second time.
        ResultFigure bus = RateFigure("bus_rate", labels, kDecimals, PaddedRuns(sample.BusRates(), runs));
        // Must be cleared before the figure is added, since the record receives a copy and a later
        // change would not reach it.
        bus.judged = false;
        record.figures.push_back(bus);
        // A second reading of the same calls: shown and compared, the gate judges the rate.
        if (sample.threads > 1) {
            ResultFigure streaming =
                RateFigure("streaming_rate", labels, kDecimals, PaddedRuns(sample.streamingRates, runs));
            streaming.judged = false;
            record.figures.push_back(streaming);
        }
    }
    return record;
}
