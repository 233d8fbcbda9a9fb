// Text, CSV and JSON renderings of a scan, built as report values.
#include "cli/scan/ScanFormats.h"

#include <limits>

#include "cli/runs/Report.h"
#include "report/CsvWriter.h"
#include "report/JsonWriter.h"
#include "report/ReportFields.h"
#include "report/ResultJson.h"
#include "report/TextWriter.h"

namespace {

using Layout = ReportValue::Layout;

// Decimals of measured rates and times in all formats; repeat counts, load counts and the TLB
// reach are written with 0.
const int kDecimals = 3;

// Converts a list of counts and scales each value. A scale of 1e-3 turns nanoseconds into
// microseconds, so 2500 becomes 2.5.
template <typename Number>
std::vector<double> AsDoubles(const std::vector<Number>& values, double scale)
{
    std::vector<double> out;
    for (Number value : values)
        out.push_back(static_cast<double>(value) * scale);
    return out;
}

// Used for both the title line of the text and the parameters of the result record, so a parameter
// added here appears in both. The kernel is left out when none was chosen by name.
ReportValue ParametersValue(const ScanReport& report)
{
    ReportValue parameters = ReportValue::Object();
    parameters.Add(field::kFromKb, ReportValue::Whole(report.fromKB))
        .Add(field::kToKb, ReportValue::Whole(report.toKB))
        .Add(field::kStepsPerDoubling, ReportValue::Whole(report.stepsPerDoubling))
        .Add(field::kThreads, ReportValue::Whole(report.threads));
    // A table kernel's copy curve counts that kernel's bytes (MB = 2^20).
    if (!report.kernel.empty())
        parameters.Add("kernel", ReportValue::Text(report.kernel));
    return parameters;
}

// The huge-page columns appear where huge pages were asked for (then also where refused).
bool AskedForHugePages(const ScanReport& report)
{
    // Compares with "small" alone, so both "huge" and "both" count. After a refusal the command
    // sets the request back to "both", which keeps the columns in place with nothing measured in
    // them.
    return report.pagesRequested != "small";
}

std::string KbOrNone(uint32_t kb)
{
    // A size of 0 stands for a level without a reported size: 0 gives "none", 32768 gives "32768
    // KB".
    return kb == 0 ? std::string("none") : std::to_string(kb) + " KB";
}

// One size: the medians on the first line, every run's figures on the next two; with several
// threads each thread's median copy rate, its rate of every run, and the span and start skew
// of every run on a fourth.
ReportValue PointValue(const ScanPoint& p)
{
    // Members are written in the order they are added, and AddOnNewLine starts each further line.
    // The sizes of the huge-page block are null when no huge pages were mapped, and times kept in
    // nanoseconds are written in microseconds.
    ReportValue point = ReportValue::Object();
    point.Add(field::kSizeKb, ReportValue::Whole(p.sizeKB))
        .Add(field::kCopyMbS, ReportValue::Number(p.CopyMedian(), kDecimals))
        .Add(field::kLatencyNs, ReportValue::Number(p.LatencyMedian(), kDecimals))
        .Add(field::kLatencyHugeNs, ReportValue::Number(p.HugeLatencyMedian(), kDecimals))
        .Add(field::kTlbNs, ReportValue::Number(p.TlbNs(), kDecimals))
        .Add(field::kHugeKb, p.hugeMappedBytes == 0 ? ReportValue::Null()
                                                    : ReportValue::Whole(p.hugeBytes / 1024))
        .AddOnNewLine(field::kCopyMbSRuns, ReportValue::Numbers(p.CopyRates(), kDecimals))
        .Add(field::kLatencyNsRuns, ReportValue::Numbers(p.Latencies(), kDecimals))
        .AddOnNewLine(field::kCopyRepeats, ReportValue::Numbers(Widened(p.copyRepeats), 0))
        .Add(field::kCopyUs, ReportValue::Numbers(AsDoubles(p.copyNs, 1e-3), kDecimals))
        .Add(field::kLoads, ReportValue::Numbers(Widened(p.loads), 0))
        .Add(field::kLatencyUs, ReportValue::Numbers(AsDoubles(p.chaseNs, 1e-3), kDecimals));
    // Without a huge-page chain the member is left out altogether rather than written as an empty
    // list.
    if (!p.hugeLoads.empty())
        point.AddOnNewLine(field::kLatencyHugeNsRuns, ReportValue::Numbers(p.HugeLatencies(), kDecimals));
    if (!p.threadCopyNs.empty()) {
        std::vector<double> medians;
        std::vector<std::vector<double>> runs;
        // Both lists grow by one entry per thread, so entry t of each belongs to the same thread.
        // Two threads and three runs give two medians and two lists of three rates.
        for (size_t t = 0; t < p.threadCopyNs.size(); ++t) {
            runs.push_back(p.ThreadCopyRates(t));
            // Taken from the rates just stored, so the median always agrees with the runs listed
            // beside it.
            medians.push_back(MedianOf(runs.back()));
        }
        point.AddOnNewLine(field::kThreadCopyMbS, ReportValue::Numbers(medians, kDecimals))
            .Add(field::kThreadCopyMbSRuns, ReportValue::NumberLists(runs, kDecimals))
            .Add(field::kCopySpanUs, ReportValue::Numbers(AsDoubles(p.copySpanNs, 1e-3), kDecimals))
            .Add(field::kCopyStartSkewUs,
                 ReportValue::Numbers(AsDoubles(p.copySkewNs, 1e-3), kDecimals));
    }
    return point;
}

ReportValue LevelValue(const ScanLevel& level)
{
    // A reported size of 0 becomes null here, so that a script cannot take it for a real size; the
    // text report writes "none" for the same case.
    return ReportValue::Object()
        .Add(field::kLevel, ReportValue::Whole(level.level))
        .Add(field::kMeasuredKb, ReportValue::Whole(level.measuredKB))
        .Add(field::kReportedKb, level.reportedKB == 0 ? ReportValue::Null()
                                                       : ReportValue::Whole(level.reportedKB))
        .Add(field::kLatencyNs, ReportValue::Number(level.latencyNs, kDecimals))
        .Add(field::kCopyMbS, ReportValue::Number(level.copyMBs, kDecimals));
}

// The command's own parts of the report, in their order: placement (with several threads),
// pages, points, levels, tlb_reach_kb, levels_note, reported_source.
ReportValue ScanDetail(const ScanReport& report, const ScanReportHead& head)
{
    ReportValue points = ReportValue::Array(Layout::Lines);
    for (const ScanPoint& point : report.points)
        points.Add(PointValue(point));
    ReportValue levels = ReportValue::Array(Layout::Lines);
    for (const ScanLevel& level : report.levels)
        levels.Add(LevelValue(level));
    ReportValue value = ReportValue::Object();
    // Placement has to be added before the chain below to come first. A null one is skipped, so
    // the member is absent instead of null.
    if (head.placement.kind != ReportValue::Kind::Null)
        value.Add(field::kPlacement, head.placement);
    return value
        .Add(field::kPages, ReportValue::Object()
                                .Add(field::kRequested, ReportValue::Text(report.pagesRequested))
                                .Add(field::kHugeObtained, ReportValue::Bool(report.hugeObtained)))
        .Add(field::kPoints, points)
        .Add(field::kLevels, levels)
        .Add(field::kTlbReachKb, ReportValue::Numbers(Widened(report.tlbReachKB), 0))
        .Add(field::kLevelsNote, ReportValue::Text(report.levelsNote))
        .Add(field::kReportedSource, ReportValue::Text(report.reportedSource));
}

}  // namespace

std::string RenderScanText(const ScanReport& report, const ScanReportHead& head)
{
    std::string parameters;
    // Joins the members as name and value with commas between, as in "from_kb 4, to_kb 524288";
    // the separator is empty only before the first.
    for (const auto& member : ParametersValue(report).members)
        parameters += (parameters.empty() ? "" : ", ") + member.first + " " + TextValue(member.second);
    std::string out = head.machineText.empty() ? "" : head.machineText + "\n";
    out += "test: scan (" + parameters + "), " + std::to_string(report.runs) +
                      (report.runs == 1 ? " run\n" : " runs (medians)\n");
    // Appended as it stands, so the line must bring its own line end; with one thread it is empty
    // and adds nothing.
    out += head.placementLine;

    const bool huge = AskedForHugePages(report);
    if (huge)
        out += "pages: " + report.pagesRequested + ", huge pages " +
               (report.hugeObtained ? "obtained" : "not obtained") +
               " (latency in small pages, in huge pages, and their difference: the TLB)\n";
    // Column descriptions and row cells are matched by position. A new column needs an entry in
    // columns, in the heading row and in each point's row, all at the same place.
    TextTable table;
    table.columns = {{TextColumn::Align::Right, 12, false},
                     {TextColumn::Align::Right, 15, false},
                     {TextColumn::Align::Right, 15, false}};
    // The headings are an ordinary first row of text cells, which is why the huge-page headings
    // below are added to rows.back().
    table.rows.push_back({ReportValue::Text("size (KB)"), ReportValue::Text("copy (MB/s)"),
                          ReportValue::Text("latency (ns)")});
    if (huge) {
        table.columns.push_back({TextColumn::Align::Right, 15, false});
        table.columns.push_back({TextColumn::Align::Right, 12, false});
        table.rows.back().push_back(ReportValue::Text("huge (ns)"));
        table.rows.back().push_back(ReportValue::Text("TLB (ns)"));
    }
    for (const ScanPoint& point : report.points) {
        table.rows.push_back({ReportValue::Whole(point.sizeKB),
                              ReportValue::Number(point.CopyMedian(), kDecimals),
                              ReportValue::Number(point.LatencyMedian(), kDecimals)});
        // Must test the same flag as the headings, not whether this point has huge-page figures;
        // otherwise rows would differ in length.
        if (huge) {
            table.rows.back().push_back(ReportValue::Number(point.HugeLatencyMedian(), kDecimals));
            table.rows.back().push_back(ReportValue::Number(point.TlbNs(), kDecimals));
        }
    }
    out += "\n" + WriteTextTable(table);

    // The title is put together from three parts: the opening, the source with the closing
    // bracket, and the ending. Without levels it ends in "none seen" and the loop below adds
    // nothing.
    out += "\nlevels (from the latency curve";
    out += report.reportedSource.empty() ? "; the processor reports no sizes)"
                                         : "; reported: " + report.reportedSource + ")";
    out += report.levels.empty() ? ": none seen\n" : ":\n";
    for (const ScanLevel& level : report.levels)
        out += "  L" + std::to_string(level.level) + ": measured " +
               std::to_string(level.measuredKB) + " KB, reported " + KbOrNone(level.reportedKB) +
               ", latency " + TextValue(ReportValue::Number(level.latencyNs, kDecimals)) +
               " ns, copy " + TextValue(ReportValue::Number(level.copyMBs, kDecimals)) +
               " MB/s\n";
    if (!report.levelsNote.empty())
        out += "  (" + report.levelsNote + ")\n";
    return out;
}

std::string RenderScanCsv(const ScanReport& report)
{
    // The columns are declared first and the rows filled in the same order: medians, huge-page
    // medians, copy runs, small-page runs, huge-page runs. With three runs that makes 9 columns,
    // or 15 when huge pages were asked for.
    CsvTable table;
    for (const char* name : {field::kSizeKb, field::kCopyMbS, field::kLatencyNs})
        table.AddColumn(name);
    const bool huge = AskedForHugePages(report);
    if (huge)
        for (const char* name : {field::kLatencyHugeNs, field::kTlbNs, field::kHugeKb})
            table.AddColumn(name);
    // The number of columns per group comes from report.runs, so each group of cells in a row has
    // to hold that many.
    table.AddNumberedColumns(field::kCopyMbS, report.runs);
    table.AddNumberedColumns(field::kLatencyNs, report.runs);
    if (huge)
        table.AddNumberedColumns(field::kLatencyHugeNs, report.runs);
    for (const ScanPoint& point : report.points) {
        std::vector<ReportValue> row = {ReportValue::Whole(point.sizeKB),
                                        ReportValue::Number(point.CopyMedian(), kDecimals),
                                        ReportValue::Number(point.LatencyMedian(), kDecimals)};
        if (huge) {
            row.push_back(ReportValue::Number(point.HugeLatencyMedian(), kDecimals));
            row.push_back(ReportValue::Number(point.TlbNs(), kDecimals));
            row.push_back(ReportValue::Whole(static_cast<int64_t>(point.hugeBytes / 1024)));
        }
        for (double rate : point.CopyRates())
            row.push_back(ReportValue::Number(rate, kDecimals));
        // Runs not measured (small pages left out, huge pages refused) stay empty cells.
        std::vector<double> small = point.Latencies();
        // Fills up to one cell per run. If the small-page chain was left out of three runs, three
        // NaN cells are added; without them the huge-page figures would slide into the small-page
        // columns.
        small.resize(static_cast<size_t>(report.runs), std::numeric_limits<double>::quiet_NaN());
        for (double ns : small)
            row.push_back(ReportValue::Number(ns, kDecimals));
        if (huge) {
            std::vector<double> hugeRuns = point.HugeLatencies();
            // The same filling for the last group, so that a row keeps the header's length when
            // huge pages were refused.
            hugeRuns.resize(static_cast<size_t>(report.runs), std::numeric_limits<double>::quiet_NaN());
            for (double ns : hugeRuns)
                row.push_back(ReportValue::Number(ns, kDecimals));
        }
        table.rows.push_back(row);
    }
    return WriteCsv(table);
}

ResultRecord ScanResult(const ScanReport& report, const ScanReportHead& head)
{
    // Gathers the same measurements twice: detail holds the scan's own nested points and levels,
    // figures a flat list with one entry per quantity and size.
    ResultRecord record;
    record.machine = head.machine;
    record.test = "scan";
    record.parameters = ParametersValue(report);
    record.runs = report.runs;
    record.warnings = report.warnings;
    record.detail = ScanDetail(report, head);
    const size_t runs = static_cast<size_t>(report.runs);
    for (const ScanPoint& point : report.points) {
        // All figures of a point carry the same size label, so a figure is told apart by its name
        // together with size_kb.
        const std::vector<FigureLabel> labels = {FigureLabel::Whole(field::kSizeKb, point.sizeKB)};
        record.figures.push_back(
            RateFigure("copy_rate", labels, kDecimals, PaddedRuns(point.CopyRates(), runs)));
        // Added for each point, even where the small-page chain did not run, whereas latency_huge
        // is added only where its chain has loads. Readers must therefore expect latency_huge to
        // be absent.
        record.figures.push_back(
            LatencyFigure("latency", labels, kDecimals, PaddedRuns(point.Latencies(), runs)));
        if (!point.hugeLoads.empty())
            record.figures.push_back(LatencyFigure("latency_huge", labels, kDecimals,
                                                   PaddedRuns(point.HugeLatencies(), runs)));
    }
    return record;
}

std::string RenderScanJson(const ScanReport& report, const ScanReportHead& head)
{
    // Goes through the same record that the command hands to its output, so a change to ScanResult
    // reaches both.
    return RenderResultJson(ScanResult(report, head));
}
