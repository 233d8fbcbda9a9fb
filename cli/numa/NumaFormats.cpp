// Text, CSV and JSON of the node-to-node matrices, built as report values.
#include "cli/numa/NumaFormats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cli/text/WrappedLines.h"
#include "report/NumberText.h"

namespace {

using Layout = ReportValue::Layout;

// Writes one measured matrix three ways: as a result record, as text and as CSV. All three go by
// position in the plan, not by node number, so plan.nodes, plan.processors and the rows and
// columns of the cells must share one order. The record keeps the request in its parameters, whole
// matrices in its detail and two labelled figures for each pair of nodes; the text cuts wide
// matrices into column groups; the CSV gives each figure a line of its own. A figure of 0 stands
// for a cell not measured.
const char* const kLatencyCounts = "ns per dependent load of one thread, a random chain through the column's memory";

// The two measured figures and their ratios. One selector lets MatrixValue and MatrixText serve
// all four matrices with the same loops.
enum class Figure { LatencyNs, LatencyRatio, BandwidthMiBs, BandwidthRatio };

// Row and column are positions in the plan, and the cells are indexed unchecked: both must be
// below the matrix's side. The ratios are worked out by the matrix itself, so the formats cannot
// disagree on what local means.
double Of(const NumaMatrix& matrix, size_t row, size_t column, Figure figure)
{
    switch (figure) {
    case Figure::LatencyNs:     return matrix.cells[row][column].latencyNs;
    case Figure::LatencyRatio:  return matrix.LatencyRatio(row, column);
    case Figure::BandwidthMiBs: return matrix.cells[row][column].readMiBs;
    default:                    return matrix.BandwidthRatio(row, column);
    }
}

// Measured figures keep one decimal, ratios three, since a ratio near 1 would lose its difference:
// 1.043 would read 1.0. NumaResult takes its decimals from here too, so a cell reads the same in
// its figure and in its matrix.
int DecimalsOf(Figure figure)
{
    return figure == Figure::LatencyNs || figure == Figure::BandwidthMiBs ? 1 : 3;
}

ReportValue MatrixValue(const NumaMatrix& matrix, Figure figure)
{
    ReportValue rows = ReportValue::Array(Layout::Lines);
    const size_t n = matrix.plan.nodes.size();
    for (size_t row = 0; row < n; ++row) {
        ReportValue values = ReportValue::Array();
        for (size_t column = 0; column < n; ++column) {
            const double value = Of(matrix, row, column, figure);
            // Null rather than 0 for a cell without a figure, so that a reader does not take it
            // for a latency of 0 ns. The test is false for NaN as well, which therefore also
            // becomes null.
            values.Add(value > 0 ? ReportValue::Number(value, DecimalsOf(figure)) : ReportValue::Null());
        }
        rows.Add(values);
    }
    return rows;
}

// Same shape as MatrixValue's arrays, so a flag is found at the row and column of its figure.
// Latency and bandwidth have separate flags because either can be unbound alone.
ReportValue BoundValue(const NumaMatrix& matrix, bool latency)
{
    ReportValue rows = ReportValue::Array(Layout::Lines);
    for (const auto& row : matrix.cells) {
        ReportValue values = ReportValue::Array();
        for (const NumaCell& cell : row)
            values.Add(ReportValue::Bool(latency ? cell.latencyBound : cell.bandwidthBound));
        rows.Add(values);
    }
    return rows;
}

ReportValue Wholes(const std::vector<int>& numbers)
{
    ReportValue list = ReportValue::Array();
    for (int number : numbers)
        list.Add(ReportValue::Whole(number));
    return list;
}

// Counts the nodes of the plan, not of the machine: choosing a single node of several also makes
// this true.
bool OneNode(const NumaMatrix& matrix)
{
    return matrix.plan.nodes.size() == 1;
}

const char* const kOneNodeLine = "the machine has one NUMA node here: there is nothing remote to compare";

// One matrix as text: a header of column nodes, then per row its cells "value (ratio)", cut
// into as many column groups as 120 columns need.
void MatrixText(std::string& text, const NumaMatrix& matrix, Figure value, Figure ratio)
{
    // The widths fill the line exactly: (120 - 10) / 22 gives 5 cells a line, and 10 + 5 x 22 =
    // 120. The lower limit of 1 keeps the loop below advancing should the widths ever be changed
    // so that no cell fits.
    const size_t n = matrix.plan.nodes.size();
    const size_t kLabel = 10, kCell = 22;
    const size_t perLine = std::max<size_t>(1, (kNumaTextColumns - kLabel) / kCell);
    char buffer[64];
    // Each group repeats the header and every row's label, so it can be read alone. With 7 nodes
    // the first group holds columns 0 to 4 and the second columns 5 and 6.
    for (size_t first = 0; first < n; first += perLine) {
        const size_t last = std::min(n, first + perLine);
        std::snprintf(buffer, sizeof buffer, "%-*s", static_cast<int>(kLabel), "from \\ to");
        text += buffer;
        for (size_t column = first; column < last; ++column) {
            std::snprintf(buffer, sizeof buffer, "%*s", static_cast<int>(kCell),
                          ("node " + std::to_string(matrix.plan.nodes[column])).c_str());
            text += buffer;
        }
        text += "\n";
        for (size_t row = 0; row < n; ++row) {
            std::snprintf(buffer, sizeof buffer, "%-*s", static_cast<int>(kLabel),
                          ("node " + std::to_string(matrix.plan.nodes[row])).c_str());
            text += buffer;
            for (size_t column = first; column < last; ++column) {
                // The last place is a star or a blank, never nothing, so that right alignment
                // keeps the brackets of marked and unmarked cells in one column.
                const std::string cell = FixedText(Of(matrix, row, column, value), 1, "-") + " (" +
                                         FixedText(Of(matrix, row, column, ratio), 2, "-") + ")" +
                                         (matrix.cells[row][column].latencyBound &&
                                                  matrix.cells[row][column].bandwidthBound
                                              ? " "
                                              : "*");
                std::snprintf(buffer, sizeof buffer, "%*s", static_cast<int>(kCell), cell.c_str());
                text += buffer;
            }
            // The closing bracket or the star ends the loop, so no more than the blank is lost.
            while (text.back() == ' ')  // the last cell's blank where it has no mark
                text.pop_back();
            text += "\n";
        }
    }
}

}  // namespace

const char* const kNumaBandwidthCounts =
    "MiB/s (MiB = 2^20 bytes) that the read kernel loaded, all the row's threads together over the slowest "
    "thread's own interval";

namespace {

ReportValue NumaParameters(const NumaMatrix& matrix)
{
    const NumaPlan& plan = matrix.plan;
    ReportValue parameters = ReportValue::Object();
    parameters.Add("nodes", Wholes(plan.nodes));
    // A plan without a kernel gives an empty name here and a dash in the text.
    parameters.Add("kernel", ReportValue::Text(plan.kernel ? plan.kernel->name : ""));
    parameters.Add("latency_block_bytes", ReportValue::Whole(static_cast<int64_t>(plan.latencyBytes)));
    parameters.Add("bandwidth_working_set_bytes", ReportValue::Whole(static_cast<int64_t>(plan.bandwidthBytes)));
    parameters.Add("bandwidth_block_bytes", ReportValue::Whole(static_cast<int64_t>(matrix.blockBytes)));
    return parameters;
}

// The command's own parts of the report, in their order: counts, nodes, the four matrices,
// memory_bound.
ReportValue NumaDetail(const NumaMatrix& matrix, const std::vector<TopologyNode>& nodes)
{
    // The matrices carry no node numbers of their own; the "nodes" array written here gives their
    // row and column order, so its entries must stay in the plan's order.
    const NumaPlan& plan = matrix.plan;
    ReportValue value = ReportValue::Object();
    ReportValue counts = ReportValue::Object();
    counts.Add("latency", ReportValue::Text(kLatencyCounts));
    counts.Add("bandwidth", ReportValue::Text(kNumaBandwidthCounts));
    value.Add("counts", counts);
    ReportValue described = ReportValue::Array(Layout::Lines);
    for (size_t i = 0; i < plan.nodes.size(); ++i) {
        ReportValue node = ReportValue::Object();
        node.Add("node", ReportValue::Whole(plan.nodes[i]));
        // The plan knows only the node's number and its threads; all processors and the memory
        // come from the machine's list. A number that list lacks leaves both fields out. The
        // caller should therefore pass the list the plan was made from, as the command does with
        // NumaNodesOf.
        for (const TopologyNode& known : nodes)
            if (known.number == plan.nodes[i]) {
                node.Add("processors", Wholes(known.processors));
                // A size of 0 means not known, and is written as null.
                node.Add("memory_bytes", known.memoryBytes ? ReportValue::Whole(static_cast<int64_t>(known.memoryBytes))
                                                           : ReportValue::Null());
            }
        // Latency is reported for the first processor of the team, bandwidth for the whole team.
        // front() needs a team that is not empty, which PlanNuma ensures by refusing a node
        // without allowed processors.
        node.Add("latency_processor", ReportValue::Whole(plan.processors[i].front()));
        node.Add("bandwidth_processors", Wholes(plan.processors[i]));
        described.Add(node);
    }
    value.Add("nodes", described);
    value.Add("latency_ns", MatrixValue(matrix, Figure::LatencyNs));
    value.Add("latency_ratio", MatrixValue(matrix, Figure::LatencyRatio));
    value.Add("bandwidth_mib_s", MatrixValue(matrix, Figure::BandwidthMiBs));
    value.Add("bandwidth_ratio", MatrixValue(matrix, Figure::BandwidthRatio));
    ReportValue bound = ReportValue::Object(Layout::Lines);
    bound.Add("latency", BoundValue(matrix, true));
    bound.Add("bandwidth", BoundValue(matrix, false));
    value.Add("memory_bound", bound);
    return value;
}

}  // namespace

ResultRecord NumaResult(const NumaMatrix& matrix, const std::vector<TopologyNode>& nodes)
{
    ResultRecord record;
    record.test = "numa";
    record.parameters = NumaParameters(matrix);
    record.warnings = matrix.warnings;
    // Added to the record's copy alone: matrix.warnings stays as it was, so the text can print
    // this line by itself without repeating it under its warnings.
    if (OneNode(matrix))
        record.warnings.push_back(kOneNodeLine);
    record.detail = NumaDetail(matrix, nodes);
    const std::vector<int>& numbers = matrix.plan.nodes;
    // A cell not measured holds 0: missing, as the matrices write it.
    const auto measured = [](double value) { return value > 0 ? value : std::nan(""); };
    // Figures are pushed in pairs, latency then read rate, row by row: 2 nodes give 8 figures. The
    // labels hold node numbers, not positions, so a figure can be understood without the plan.
    for (size_t row = 0; row < numbers.size(); ++row)
        for (size_t column = 0; column < numbers.size(); ++column) {
            const std::vector<FigureLabel> labels = {FigureLabel::Whole("cpu_node", numbers[row]),
                                                     FigureLabel::Whole("memory_node", numbers[column])};
            const NumaCell cell = row < matrix.cells.size() && column < matrix.cells[row].size()
                                      ? matrix.cells[row][column]
                                      : NumaCell();
            record.figures.push_back(
                LatencyFigure("latency", labels, DecimalsOf(Figure::LatencyNs), {measured(cell.latencyNs)}));
            record.figures.push_back(
                RateFigure("read_rate", labels, DecimalsOf(Figure::BandwidthMiBs), {measured(cell.readMiBs)}));
        }
    return record;
}

std::string RenderNumaText(const NumaMatrix& matrix)
{
    const NumaPlan& plan = matrix.plan;
    std::string text = "numa: from each node's processors (rows) to each node's memory (columns)\n";
    // Sizes are shown in MiB with one decimal: 67108864 bytes become 64.0.
    text += "kernel " + std::string(plan.kernel ? plan.kernel->name : "-") + ", latency block " +
            FixedText(static_cast<double>(plan.latencyBytes) / 1048576.0, 1, "-") + " MiB, bandwidth working set " +
            FixedText(static_cast<double>(plan.bandwidthBytes) / 1048576.0, 1, "-") + " MiB\n";
    for (size_t i = 0; i < plan.nodes.size(); ++i) {
        std::string line = "node " + std::to_string(plan.nodes[i]) + ": latency on processor " +
                           std::to_string(plan.processors[i].front()) + ", bandwidth on " +
                           std::to_string(plan.processors[i].size()) + " threads (";
        for (size_t t = 0; t < plan.processors[i].size(); ++t)
            line += (t ? "," : "") + std::to_string(plan.processors[i][t]);
        line += ")";
        // A long processor list is cut to the text's width: 116 characters are kept and the 4 of
        // "...)" close the bracket, 120 in all. The thread count stands before the list and the
        // full list is in the record.
        if (line.size() > kNumaTextColumns)
            line = line.substr(0, kNumaTextColumns - 4) + "...)";
        text += line + "\n";
    }
    text += "\nidle latency: ns per load (ratio to the row's local node)\n";
    MatrixText(text, matrix, Figure::LatencyNs, Figure::LatencyRatio);
    text += "\nread bandwidth: MiB/s read, MiB = 2^20 bytes, all the row's threads (ratio to the row's local node)\n";
    MatrixText(text, matrix, Figure::BandwidthMiBs, Figure::BandwidthRatio);
    // One unbound figure anywhere is enough for the star's explanation, which is printed once
    // beneath both matrices.
    bool unbound = false;
    for (const auto& row : matrix.cells)
        for (const NumaCell& cell : row)
            unbound = unbound || !cell.latencyBound || !cell.bandwidthBound;
    if (unbound)
        text += "* the memory could not be bound to that node: the figure is not of its memory\n";
    if (OneNode(matrix))
        text += std::string("\n") + kOneNodeLine + "\n";
    if (!matrix.warnings.empty()) {
        text += "\nwarnings:\n";
        // The indent of two blanks is taken off the width first, so a wrapped line stays within
        // 118 + 2 = 120 columns.
        for (const std::string& warning : matrix.warnings)
            for (const std::string& line : WrappedLines(warning, kNumaTextColumns - 2))
                text += "  " + line + "\n";
    }
    return text;
}

std::string RenderNumaCsv(const NumaMatrix& matrix)
{
    std::string csv = "figure,from_node,to_node,value,ratio_to_local,memory_bound\n";
    const size_t n = matrix.plan.nodes.size();
    // All latency lines come before the first bandwidth line: 2 nodes give 4 of each after the
    // header. The first column names the figure and its unit, as the value column holds both
    // kinds.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t row = 0; row < n; ++row)
            for (size_t column = 0; column < n; ++column) {
                const bool latency = pass == 0;
                const NumaCell& cell = matrix.cells[row][column];
                csv += std::string(latency ? "latency_ns" : "bandwidth_mib_s") + "," +
                       std::to_string(matrix.plan.nodes[row]) + "," + std::to_string(matrix.plan.nodes[column]) + "," +
                       FixedText(latency ? cell.latencyNs : cell.readMiBs, 1, "") + "," +
                       FixedText(latency ? matrix.LatencyRatio(row, column) : matrix.BandwidthRatio(row, column), 3, "") +
                       "," + ((latency ? cell.latencyBound : cell.bandwidthBound) ? "true" : "false") + "\n";
            }
    return csv;
}
