// Each command's members that state a figure, found by the figure's labels, written over.
#include "cli/report/FigureTables.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "report/ReportFields.h"

namespace {

// A figure of the record and the member of a row (or matrix) that states it.
struct FigureCell
{
    const char* figure;
    const char* member;
    const char* runs;  // the member of its runs; "" for the member's name and "_runs"
};

// A list of rows, one per place the figures were measured at: a row is a figure's when its
// members named like the figure's labels ('keys') hold the labels' values, a label the figure
// leaves out being a member that is null, "" or not there.
struct FigureRows
{
    const char* test;
    const char* list;
    std::vector<const char*> keys;
    std::vector<FigureCell> cells;
};

const FigureRows kRows[] = {
    {"bandwidth", "results", {"kernel", "place", field::kSizeKb, field::kThreads},
     {{"rate", "mb_s", ""}, {"bus_rate", "bus_mb_s", ""}}},
    {"latency", "rows", {field::kSizeKb, field::kPages, field::kChains},
     {{"latency", "ns_per_load", ""}, {field::kMissesInFlight, field::kMissesInFlight, ""}}},
    {"scan", field::kPoints, {field::kSizeKb},
     {{"copy_rate", field::kCopyMbS, ""}, {"latency", field::kLatencyNs, ""}, {"latency_huge", field::kLatencyHugeNs, ""}}},
    {"loaded", "rows", {"delay_ns"},
     {{"latency", "latency_ns", ""}, {"latency_huge", "latency_huge_ns", ""}, {"load_rate", "bandwidth_mb_s", ""}}},
};

// Sweep, cache and width: a measurement a row, in the figures' order (a measurement's label is
// its name, which the row does not hold).
const std::vector<FigureCell> kMeasurementCells = {{field::kPreciseRate, field::kPreciseMedian, field::kPreciseRates},
                                                   {field::kRate, field::kMedian, field::kRates}};

// A matrix over the processors or nodes, a figure a cell by its row's and column's labels.
struct FigureMatrix
{
    const char* test;
    const char* rowLabel;
    const char* columnLabel;
    std::vector<FigureCell> cells;
};

const FigureMatrix kMatrices[] = {
    {"c2c", "from", "to", {{"latency", "matrix_ns", ""}}},
    {"numa", "cpu_node", "memory_node", {{"latency", field::kLatencyNs, ""}, {"read_rate", "bandwidth_mib_s", ""}}},
};

ReportValue Number(double value)
{
    ReportValue number;
    if (std::isfinite(value)) {
        number.kind = ReportValue::Kind::Number;
        number.number = value;
    }
    return number;
}

ReportValue* MemberOf(ReportValue& object, const std::string& key)
{
    for (auto& member : object.members)
        if (member.first == key)
            return &member.second;
    return nullptr;
}

std::string RunsName(const FigureCell& cell)
{
    return *cell.runs ? cell.runs : std::string(cell.member) + "_runs";
}

// The values of 'keys' as one text: "n32" a number, "t..." a text, "" missing, each ended by
// a character no label holds.
std::string KeyPart(const ReportValue* value)
{
    if (value && value->kind == ReportValue::Kind::Number)
        return "n" + std::to_string(value->number) + '\x1f';
    if (value && value->kind == ReportValue::Kind::Text && !value->text.empty())
        return "t" + value->text + '\x1f';
    return "\x1f";
}

std::string RowKey(const ReportValue& row, const std::vector<const char*>& keys)
{
    std::string key;
    for (const char* name : keys)
        key += KeyPart(row.Find(name));
    return key;
}

// The figure's labels as RowKey makes a row's; false when it has a label of another name.
bool FigureKey(const ResultFigure& figure, const std::vector<const char*>& keys, std::string& key)
{
    std::vector<ReportValue> values(keys.size());
    for (const FigureLabel& label : figure.labels) {
        size_t k = 0;
        while (k < keys.size() && label.name != keys[k])
            ++k;
        if (k == keys.size())
            return false;
        values[k].kind = label.whole ? ReportValue::Kind::Number : ReportValue::Kind::Text;
        values[k].number = static_cast<double>(label.number);
        values[k].text = label.text;
    }
    key.clear();
    for (const ReportValue& value : values)
        key += KeyPart(&value);
    return !figure.labels.empty();
}

// A row's median, runs and their spread, where the row holds each.
void WriteInRow(ReportValue& row, const FigureCell& cell, const ResultFigure& figure)
{
    const SampleSummary summary = figure.Summary();
    if (ReportValue* median = MemberOf(row, cell.member))
        *median = Number(summary.median);
    const std::string runsName = RunsName(cell);
    if (ReportValue* runs = MemberOf(row, runsName); runs && runs->kind == ReportValue::Kind::Array) {
        runs->items.clear();
        for (double run : figure.runs)
            runs->items.push_back(Number(run));
    }
    if (ReportValue* p10 = MemberOf(row, runsName + "_p10"))
        *p10 = Number(summary.p10);
    if (ReportValue* p90 = MemberOf(row, runsName + "_p90"))
        *p90 = Number(summary.p90);
}

// Sweep, cache and width: the figures of each name in the rows' order.
void WriteRowsInOrder(ReportValue& list, const ResultRecord& record)
{
    for (const FigureCell& cell : kMeasurementCells) {
        size_t place = 0;
        for (const ResultFigure& figure : record.figures)
            if (figure.name == cell.figure && place < list.items.size())
                WriteInRow(list.items[place++], cell, figure);
    }
}

// Rows found by their keys through a map, so that a report of many rows and figures costs
// n log n.
void WriteRows(ReportValue& list, const FigureRows& rows, const ResultRecord& record)
{
    std::multimap<std::string, ReportValue*> rowsByKey;
    for (ReportValue& row : list.items)
        rowsByKey.emplace(RowKey(row, rows.keys), &row);
    std::string key;
    for (const ResultFigure& figure : record.figures)
        for (const FigureCell& cell : rows.cells)
            if (figure.name == cell.figure && FigureKey(figure, rows.keys, key)) {
                const auto found = rowsByKey.equal_range(key);
                for (auto row = found.first; row != found.second; ++row)
                    WriteInRow(*row->second, cell, figure);
            }
}

// The matrix's labels (c2c's processors, numa's nodes) by number, each its index.
std::map<double, size_t> MatrixIndex(const ReportValue& report)
{
    std::map<double, size_t> index;
    const ReportValue* processors = report.Find("processors");
    const ReportValue* nodes = report.Find("nodes");
    std::vector<const ReportValue*> labels;
    if (processors && processors->kind == ReportValue::Kind::Array)
        for (const ReportValue& processor : processors->items)
            labels.push_back(&processor);
    else if (nodes && nodes->kind == ReportValue::Kind::Array)
        for (const ReportValue& node : nodes->items)
            labels.push_back(node.Find("node"));
    // A row or column without a number, or of a number seen before, holds no figure.
    for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i] && labels[i]->kind == ReportValue::Kind::Number)
            index.emplace(labels[i]->number, i);
    return index;
}

ReportValue* CellOf(ReportValue* matrix, size_t r, size_t c)
{
    if (!matrix || matrix->kind != ReportValue::Kind::Array || r >= matrix->items.size())
        return nullptr;
    ReportValue& row = matrix->items[r];
    return row.kind == ReportValue::Kind::Array && c < row.items.size() ? &row.items[c] : nullptr;
}

bool WholeLabel(const ResultFigure& figure, const char* name, double& value)
{
    for (const FigureLabel& label : figure.labels)
        if (label.name == name && label.whole) {
            value = static_cast<double>(label.number);
            return true;
        }
    return false;
}

void WriteMatrix(ReportValue& report, const FigureMatrix& matrix, const ResultRecord& record)
{
    const std::map<double, size_t> index = MatrixIndex(report);
    for (const FigureCell& cell : matrix.cells) {
        ReportValue* medians = MemberOf(report, cell.member);
        ReportValue* runs = MemberOf(report, RunsName(cell));
        ReportValue* p10 = MemberOf(report, RunsName(cell) + "_p10");
        ReportValue* p90 = MemberOf(report, RunsName(cell) + "_p90");
        for (const ResultFigure& figure : record.figures) {
            double row = 0, column = 0;
            if (figure.name != cell.figure || !WholeLabel(figure, matrix.rowLabel, row) ||
                !WholeLabel(figure, matrix.columnLabel, column) || !index.count(row) || !index.count(column))
                continue;
            const size_t r = index.at(row), c = index.at(column);
            const SampleSummary summary = figure.Summary();
            if (ReportValue* median = CellOf(medians, r, c))
                *median = Number(summary.median);
            for (size_t run = 0; runs && run < runs->items.size() && run < figure.runs.size(); ++run)
                if (ReportValue* value = CellOf(&runs->items[run], r, c))
                    *value = Number(figure.runs[run]);
            if (ReportValue* value = CellOf(p10, r, c))
                *value = Number(summary.p10);
            if (ReportValue* value = CellOf(p90, r, c))
                *value = Number(summary.p90);
        }
    }
}

}  // namespace

ReportValue WithFiguresInTables(const ReportValue& report, const ResultRecord& record)
{
    ReportValue shown = report;
    if (record.formatVersion < 2 || shown.kind != ReportValue::Kind::Object)
        return shown;
    for (const FigureRows& rows : kRows)
        if (record.test == rows.test)
            if (ReportValue* list = MemberOf(shown, rows.list))
                WriteRows(*list, rows, record);
    if (record.test == "sweep" || record.test == "cache" || record.test == "width")
        if (ReportValue* list = MemberOf(shown, field::kMeasurements))
            WriteRowsInOrder(*list, record);
    for (const FigureMatrix& matrix : kMatrices)
        if (record.test == matrix.test)
            WriteMatrix(shown, matrix, record);
    return shown;
}
