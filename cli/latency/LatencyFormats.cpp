// Text, CSV and JSON renderings of the latency command's rows, built as report values.
#include "cli/latency/LatencyFormats.h"

#include "cli/runs/RunFigures.h"
#include "report/CsvWriter.h"
#include "report/ReportFields.h"
#include "report/TextWriter.h"

namespace {

using Layout = ReportValue::Layout;

// Renders merged latency runs as a result record, a text table and a CSV table. All three walk the
// merged rows by index and use the same index into the per-run value lists, so these lists must be
// as long as the rows and in the same order, as MergeLatencyRuns builds them. The forms that take
// a single sweep wrap it as one run and go the same way. The decimals are constants so that a
// figure has the same precision in each format.
const int kDecimals = 3;
const int kMissesDecimals = 2;
const char kLoadsPerRound[] = "loads_per_round";

const char* PagesOf(const LatencyRow& row)
{
    return row.hugePages ? "huge" : "small";
}

std::vector<ReportValue> RowCells(const LatencyRow& row)
{
    // The cells are matched to the CSV header by position alone: a change of order or number here
    // needs the same change in kColumns.
    return {ReportValue::Whole(row.sizeKB),
            ReportValue::Text(PagesOf(row)),
            ReportValue::Whole(static_cast<int64_t>(row.hugeKB)),
            ReportValue::Whole(row.chains),
            ReportValue::Number(row.nsPerLoad, kDecimals),
            ReportValue::Number(row.missesInFlight, kMissesDecimals),
            ReportValue::Whole(static_cast<int64_t>(row.loadsPerRound))};
}

// Header names for the cells of RowCells, in the same order. The per-run columns follow these, so
// a new fixed column belongs in this list and not after them.
const char* const kColumns[] = {field::kSizeKb, field::kPages, field::kHugeKb, field::kChains,
                                field::kNsPerLoad, field::kMissesInFlight, kLoadsPerRound};

// The command's own parts of the report, in their order: pages, rows.
ReportValue LatencyDetail(const LatencyRuns& runs)
{
    ReportValue rows = ReportValue::Array(Layout::Lines);
    for (size_t r = 0; r < runs.merged.rows.size(); ++r) {
        const LatencyRow& row = runs.merged.rows[r];
        ReportValue value = ReportValue::Object();
        value.Add(field::kSizeKb, ReportValue::Whole(row.sizeKB))
            .Add(field::kPages, ReportValue::Text(PagesOf(row)))
            .Add(field::kHugeKb, ReportValue::Whole(static_cast<int64_t>(row.hugeKB)))
            .Add(field::kChains, ReportValue::Whole(row.chains));
        // Takes the values of each run rather than the row's median, so the report can hold the
        // spread beside the median.
        AddRunFigure(value, field::kNsPerLoad, runs.nsPerLoad[r], kDecimals);
        AddRunFigure(value, field::kMissesInFlight, runs.missesInFlight[r], kMissesDecimals);
        value.Add(kLoadsPerRound, ReportValue::Whole(static_cast<int64_t>(row.loadsPerRound)));
        rows.Add(value);
    }
    const LatencySweep& sweep = runs.merged;
    return ReportValue::Object()
        .Add(field::kPages, ReportValue::Object()
                                .Add(field::kRequested, ReportValue::Text(sweep.pagesRequested))
                                .Add(field::kHugeObtained, ReportValue::Bool(sweep.hugeObtained)))
        .Add(field::kRows, rows);
}

}  // namespace

ResultRecord LatencyResult(const LatencyRuns& runs, const std::vector<int>& sizesKB,
                           const std::vector<int>& chains)
{
    ResultRecord record;
    record.test = "latency";
    // These are the sizes and chains as requested, not as measured: a size whose block could not
    // be had is still listed here though it has no row. Both lists become doubles because they go
    // through the same number array, with 0 decimals to print them as whole numbers.
    record.parameters = ReportValue::Object()
                            .Add(field::kSizesKb, ReportValue::Numbers(
                                                      std::vector<double>(sizesKB.begin(), sizesKB.end()), 0))
                            .Add(field::kChains, ReportValue::Numbers(
                                                     std::vector<double>(chains.begin(), chains.end()), 0))
                            .Add(field::kPages, ReportValue::Text(runs.merged.pagesRequested));
    record.runs = runs.runs;
    record.warnings = runs.merged.warnings;
    record.detail = LatencyDetail(runs);
    for (size_t r = 0; r < runs.merged.rows.size(); ++r) {
        const LatencyRow& row = runs.merged.rows[r];
        // Size, pages and chains are what SameRow compares when runs are merged, so they tell the
        // rows apart. The huge page size and the loads per round stay out of the labels and appear
        // only in the detail.
        const std::vector<FigureLabel> labels = {
            FigureLabel::Whole(field::kSizeKb, row.sizeKB),
            FigureLabel::Text(field::kPages, PagesOf(row)),
            FigureLabel::Whole(field::kChains, row.chains)};
        ResultFigure latency;
        latency.name = "latency";
        latency.labels = labels;
        latency.unit = FigureUnit::Nanoseconds;
        latency.better = Better::Lower;
        latency.decimals = kDecimals;
        // The raw values go in, one per run, with NaN for a run that lacks this row.
        latency.runs = runs.nsPerLoad[r];
        record.figures.push_back(latency);
        // Starts as a copy to share the labels, so each property that differs must be set again
        // below. One left out would silently keep the latency's value, such as nanoseconds as the
        // unit.
        ResultFigure misses = latency;
        misses.name = field::kMissesInFlight;
        misses.unit = FigureUnit::Count;
        misses.better = Better::Higher;
        misses.decimals = kMissesDecimals;
        misses.runs = runs.missesInFlight[r];
        misses.judged = false;  // one chain's latency over this row's: the latencies judge
        record.figures.push_back(misses);
    }
    return record;
}

std::string RenderLatencyText(const LatencyRuns& runs)
{
    const bool several = runs.runs > 1;
    std::string out = "test: latency (pages " + runs.merged.pagesRequested +
                      "): independent random chains interleaved in one thread; ns per load of "
                      "all chains together, and the misses in flight (one chain's ns per load "
                      "over this row's)" +
                      (several ? "; " + std::to_string(runs.runs) + " runs, their medians" : std::string()) +
                      "\n\n";
    TextTable table;
    table.gap = "  ";
    table.columns = {{TextColumn::Align::Right, 10, true}, {TextColumn::Align::Left, 5, true},
                     {TextColumn::Align::Right, 6, true},  {TextColumn::Align::Right, 12, true},
                     {TextColumn::Align::Right, 16, true}};
    table.rows.push_back({ReportValue::Text("size (KB)"), ReportValue::Text("pages"),
                          ReportValue::Text("chains"), ReportValue::Text("ns per load"),
                          ReportValue::Text("misses in flight")});
    if (several) {
        // The column, its heading here and the cell added to each row below depend on the same
        // condition; all three must change together or the table's rows no longer fit its columns.
        table.columns.push_back({TextColumn::Align::Right, 24, true});
        table.rows.back().push_back(ReportValue::Text("runs: ns p10 .. p90"));
    }
    for (size_t r = 0; r < runs.merged.rows.size(); ++r) {
        const LatencyRow& row = runs.merged.rows[r];
        table.rows.push_back({ReportValue::Whole(row.sizeKB), ReportValue::Text(PagesOf(row)),
                              ReportValue::Whole(row.chains),
                              ReportValue::Number(row.nsPerLoad, kDecimals),
                              ReportValue::Number(row.missesInFlight, kMissesDecimals)});
        if (several)
            table.rows.back().push_back(ReportValue::Text(RunSpreadText(runs.nsPerLoad[r], kDecimals)));
    }
    return out + WriteTextTable(table);
}

std::string RenderLatencyCsv(const LatencyRuns& runs)
{
    CsvTable table;
    for (const char* name : kColumns)
        table.AddColumn(name);
    // Adds the headings for the cells that RunFigureCells yields for each row. They come after the
    // fixed columns, just as those cells are appended after RowCells.
    AddRunFigureColumns(table, field::kNsPerLoad, runs.runs);
    for (size_t r = 0; r < runs.merged.rows.size(); ++r) {
        std::vector<ReportValue> cells = RowCells(runs.merged.rows[r]);
        const std::vector<ReportValue> perRun = RunFigureCells(runs.nsPerLoad[r], kDecimals);
        cells.insert(cells.end(), perRun.begin(), perRun.end());
        table.rows.push_back(cells);
    }
    return WriteCsv(table);
}

std::string RenderLatencyText(const LatencySweep& sweep)
{
    // With one run the median is the value itself, and the spread column is left out because it
    // needs more than one run.
    return RenderLatencyText(MergeLatencyRuns({sweep}));
}

std::string RenderLatencyCsv(const LatencySweep& sweep)
{
    return RenderLatencyCsv(MergeLatencyRuns({sweep}));
}
