// Text, CSV and JSON of the core-to-core matrix, built as report values.
#include "cli/c2c/C2cFormats.h"

#include "report/CsvWriter.h"
#include "report/JsonWriter.h"
#include "report/TextWriter.h"

namespace {

using Layout = ReportValue::Layout;
// Passed with each latency in all three formats, so they show the same precision.
const int kDecimals = 1;

// Names one of the six figures a cell holds, so that one set of loops can serve every matrix and
// column.
enum class Figure { CasMedian, CasP10, CasP90, StoreMedian, StoreP10, StoreP90 };

// Does not look at 'measured', so callers must test it first, as Cell and TextMatrix do. The
// default stands for StoreP90; a new Figure without a case of its own would silently return that.
double Of(const CoreToCoreLatency& cell, Figure figure)
{
    switch (figure) {
    case Figure::CasMedian:   return cell.casNs.median;
    case Figure::CasP10:      return cell.casNs.p10;
    case Figure::CasP90:      return cell.casNs.p90;
    case Figure::StoreMedian: return cell.storeNs.median;
    case Figure::StoreP10:    return cell.storeNs.p10;
    default:                  return cell.storeNs.p90;
    }
}

// An unmeasured cell becomes null rather than being left out, which keeps later values at their
// processor's position.
ReportValue Cell(const CoreToCoreLatency& cell, Figure figure)
{
    return cell.measured ? ReportValue::Number(Of(cell, figure), kDecimals) : ReportValue::Null();
}

ReportValue MatrixValue(const CoreToCoreMatrix& matrix, Figure figure)
{
    ReportValue rows = ReportValue::Array(Layout::Lines);
    for (const auto& row : matrix.cells) {
        ReportValue values = ReportValue::Array();
        for (const CoreToCoreLatency& cell : row)
            values.Add(Cell(cell, figure));
        rows.Add(values);
    }
    return rows;
}

struct Named
{
    const char* key;
    Figure figure;
};

// The order matters: RenderC2cCsv walks this table to fill its columns, but writes the headings
// from a separate list. Change both together, or figures land under the wrong heading. The keys
// themselves are used by C2cAsValue.
const Named kMatrices[] = {
    {"matrix_ns", Figure::CasMedian},          {"matrix_p10_ns", Figure::CasP10},
    {"matrix_p90_ns", Figure::CasP90},         {"handover_ns", Figure::StoreMedian},
    {"handover_p10_ns", Figure::StoreP10},     {"handover_p90_ns", Figure::StoreP90},
};

std::string TextMatrix(const CoreToCoreMatrix& matrix, const std::string& title, Figure median, Figure p10,
                       Figure p90)
{
    // Each row needs as many cells as there are columns: one for the row's processor, then one per
    // processor. The 22 characters hold an entry such as "52.3 (50.1..60.4)", which takes 17.
    TextTable table;
    table.columns.push_back({TextColumn::Align::Right, 9, false});
    std::vector<ReportValue> header = {ReportValue::Text("from\\to")};
    for (int p : matrix.processors) {
        table.columns.push_back({TextColumn::Align::Right, 22, false});
        header.push_back(ReportValue::Whole(p));
    }
    table.rows.push_back(header);
    // Row labels are looked up by position, so 'cells' must follow the order of 'processors'.
    for (size_t from = 0; from < matrix.cells.size(); ++from) {
        std::vector<ReportValue> row = {ReportValue::Whole(matrix.processors[from])};
        for (const CoreToCoreLatency& cell : matrix.cells[from])
            row.push_back(ReportValue::Text(
                cell.measured ? TextValue(ReportValue::Number(Of(cell, median), kDecimals)) + " (" +
                                    TextValue(ReportValue::Number(Of(cell, p10), kDecimals)) + ".." +
                                    TextValue(ReportValue::Number(Of(cell, p90), kDecimals)) + ")"
                              : "-"));
        table.rows.push_back(row);
    }
    return title + "\n" + WriteTextTable(table);
}

}  // namespace

// The processor list is the key to the matrices, which hold no processor numbers themselves. With
// processors 0 and 4, row 1, column 0 of "matrix_ns" is the latency from 4 to 0.
ReportValue C2cAsValue(const CoreToCoreMatrix& matrix)
{
    ReportValue processors = ReportValue::Array();
    for (int p : matrix.processors)
        processors.Add(ReportValue::Whole(p));
    ReportValue value = ReportValue::Object(Layout::Lines);
    value.Add("test", ReportValue::Text("c2c"))
        .Add("processors", processors)
        .Add("samples", ReportValue::Whole(kCoreToCoreSamples))
        .Add("round_trips_per_sample", ReportValue::Whole(kCoreToCoreRoundTripsPerSample));
    for (const Named& named : kMatrices)
        value.Add(named.key, MatrixValue(matrix, named.figure));
    // An empty list rather than a missing key, so readers find "warnings" in each report.
    value.Add("warnings", ReportValue::Texts({}));
    return value;
}

std::string RenderC2cText(const CoreToCoreMatrix& matrix)
{
    std::string out = "test: c2c (one-way latency of a cache line from the row's processor to the column's, ns;\n"
                      "median (p10..p90) of " + std::to_string(kCoreToCoreSamples) + " samples of " +
                      std::to_string(kCoreToCoreRoundTripsPerSample) + " round trips, a round trip / 2)\n\n";
    // Both tables come from TextMatrix and differ only in title and the three figures chosen, so
    // their columns line up with each other.
    out += TextMatrix(matrix, "lock cmpxchg round trip:", Figure::CasMedian, Figure::CasP10, Figure::CasP90);
    out += "\n" + TextMatrix(matrix, "store/load handover:", Figure::StoreMedian, Figure::StoreP10, Figure::StoreP90);
    return out;
}

std::string RenderC2cCsv(const CoreToCoreMatrix& matrix)
{
    CsvTable table;
    for (const char* name : {"from", "to", "cas_ns", "cas_p10_ns", "cas_p90_ns", "handover_ns", "handover_p10_ns",
                             "handover_p90_ns", "samples"})
        table.AddColumn(name);
    for (const auto& row : matrix.cells)
        for (const CoreToCoreLatency& cell : row) {
            // CSV names both processors in each row, so a pair without figures can be dropped
            // without shifting anything. With four processors and only the diagonal unmeasured, 12
            // of the 16 cells become rows.
            if (!cell.measured)
                continue;
            std::vector<ReportValue> values = {ReportValue::Whole(cell.from), ReportValue::Whole(cell.to)};
            // Two processor numbers, six figures and the sample count make the nine columns
            // declared above.
            for (const Named& named : kMatrices)
                values.push_back(Cell(cell, named.figure));
            // Taken from the cell's lock cmpxchg summary, not from the constant that was asked
            // for.
            values.push_back(ReportValue::Whole(static_cast<int64_t>(cell.casNs.count)));
            table.rows.push_back(values);
        }
    return WriteCsv(table);
}

// Writes the bare matrix report; RunC2cCommand adds the machine section itself and does not go
// through here.
std::string RenderC2cJson(const CoreToCoreMatrix& matrix)
{
    return WriteJsonDocument(C2cAsValue(matrix));
}
