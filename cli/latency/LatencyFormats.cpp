// Text, CSV and JSON renderings of the latency command's rows, built as report values.
#include "cli/latency/LatencyFormats.h"

#include "report/CsvWriter.h"
#include "report/JsonWriter.h"
#include "report/ReportFields.h"
#include "report/TextWriter.h"

namespace {

using Layout = ReportValue::Layout;

// Turns a finished LatencySweep into text, CSV or JSON, with RenderLatencyReport choosing among
// them. CSV and JSON both take their rows from RowCells and their names from kColumns, so a column
// added to that pair reaches both formats. The text table builds its own five cells and leaves out
// the huge-page kilobytes and the loads per round. Warnings travel in the JSON value alone.
const int kDecimals = 3;
const char kLoadsPerRound[] = "loads_per_round";

const char* PagesOf(const LatencyRow& row)
{
    return row.hugePages ? "huge" : "small";
}

// The cells are matched to kColumns by position, so both lists must keep the same order and
// length. LatencyAsValue loops over the cells, and an extra cell without a name would make it read
// past the end of kColumns.
std::vector<ReportValue> RowCells(const LatencyRow& row)
{
    return {ReportValue::Whole(row.sizeKB),
            ReportValue::Text(PagesOf(row)),
            ReportValue::Whole(static_cast<int64_t>(row.hugeKB)),
            ReportValue::Whole(row.chains),
            ReportValue::Number(row.nsPerLoad, kDecimals),
            ReportValue::Number(row.missesInFlight, 2),
            ReportValue::Whole(static_cast<int64_t>(row.loadsPerRound))};
}

const char* const kColumns[] = {field::kSizeKb, field::kPages, field::kHugeKb, field::kChains,
                                field::kNsPerLoad, field::kMissesInFlight, kLoadsPerRound};

}  // namespace

ReportValue LatencyAsValue(const LatencySweep& sweep)
{
    ReportValue rows = ReportValue::Array(Layout::Lines);
    for (const LatencyRow& row : sweep.rows) {
        ReportValue value = ReportValue::Object();
        const std::vector<ReportValue> cells = RowCells(row);
        for (size_t i = 0; i < cells.size(); ++i)
            value.Add(kColumns[i], cells[i]);
        rows.Add(value);
    }
    // "pages" occurs at two levels with different shapes: here it is an object with the request
    // and whether huge pages were obtained, inside a row it is the string "huge" or "small".
    return ReportValue::Object(Layout::Lines)
        .Add(field::kTest, ReportValue::Text("latency"))
        .Add(field::kPages, ReportValue::Object()
                                .Add(field::kRequested, ReportValue::Text(sweep.pagesRequested))
                                .Add(field::kHugeObtained, ReportValue::Bool(sweep.hugeObtained)))
        .Add(field::kRows, rows)
        .Add(field::kWarnings, ReportValue::Texts(sweep.warnings));
}

std::string RenderLatencyText(const LatencySweep& sweep)
{
    // An example of the ratio the title explains: if one chain takes 80 ns per load and eight
    // chains together take 10 ns, the row shows 8.00 misses in flight.
    std::string out = "test: latency (pages " + sweep.pagesRequested +
                      "): independent random chains interleaved in one thread; ns per load of "
                      "all chains together, and the misses in flight (one chain's ns per load "
                      "over this row's)\n\n";
    TextTable table;
    table.gap = "  ";
    table.columns = {{TextColumn::Align::Right, 10, true}, {TextColumn::Align::Left, 5, true},
                     {TextColumn::Align::Right, 6, true},  {TextColumn::Align::Right, 12, true},
                     {TextColumn::Align::Right, 16, true}};
    // The header is an ordinary first row of the table, so it needs one cell for each of the five
    // columns above, as the data rows do.
    table.rows.push_back({ReportValue::Text("size (KB)"), ReportValue::Text("pages"),
                          ReportValue::Text("chains"), ReportValue::Text("ns per load"),
                          ReportValue::Text("misses in flight")});
    for (const LatencyRow& row : sweep.rows)
        table.rows.push_back({ReportValue::Whole(row.sizeKB), ReportValue::Text(PagesOf(row)),
                              ReportValue::Whole(row.chains),
                              ReportValue::Number(row.nsPerLoad, kDecimals),
                              ReportValue::Number(row.missesInFlight, 2)});
    return out + WriteTextTable(table);
}

std::string RenderLatencyCsv(const LatencySweep& sweep)
{
    CsvTable table;
    for (const char* name : kColumns)
        table.AddColumn(name);
    for (const LatencyRow& row : sweep.rows)
        table.rows.push_back(RowCells(row));
    return WriteCsv(table);
}

std::string RenderLatencyJson(const LatencySweep& sweep)
{
    return WriteJsonDocument(LatencyAsValue(sweep));
}

std::string RenderLatencyReport(const LatencySweep& sweep, CliFormat format)
{
    // Formats other than CSV and JSON end up as text.
    switch (format) {
    case CliFormat::Csv:  return RenderLatencyCsv(sweep);
    case CliFormat::Json: return RenderLatencyJson(sweep);
    default:              return RenderLatencyText(sweep);
    }
}
