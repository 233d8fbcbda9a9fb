// Text, CSV and JSON of the core-to-core matrix, built as report values.
#include "cli/c2c/C2cFormats.h"

#include <cmath>

#include "cli/runs/RunFigures.h"
#include "cli/text/WrappedLines.h"
#include "engine/statistics/SampleSummary.h"
#include "report/CsvWriter.h"
#include "report/TextWriter.h"

namespace {

using Layout = ReportValue::Layout;
// Renders the same merged core-to-core runs as a result record, as wrapped text and as CSV.
// C2cResult puts the matrices, groups and topology into the record's detail and then adds the pair
// and group figures; RenderC2cText stacks paragraphs and tables; RenderC2cCsv writes one line per
// measured pair. Cells and per-run values are looked up by position in the matrix, and the
// processors list turns a position into a processor number. The overloads that take a bare matrix
// wrap it as a single run and share the same code.
const int kDecimals = 1;

// Names one statistic of a pair: the lock cmpxchg or the store/load measurement, each as median,
// p10 or p90.
enum class Figure { CasMedian, CasP10, CasP90, StoreMedian, StoreP10, StoreP90 };

// StoreP90 is served by the default branch, so a value added to Figure needs its own case here, or
// it reads as the handover's p90.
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

// Null rather than a number keeps an unmeasured pair from reading as a latency of 0 ns.
ReportValue Cell(const CoreToCoreLatency& cell, Figure figure)
{
    return cell.measured ? ReportValue::Number(Of(cell, figure), kDecimals) : ReportValue::Null();
}

// Keeps every cell, measured or not, so that a figure's position in the nested arrays still tells
// its from and to in the processors list.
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

// C2cDetail takes both the keys and the order from this table, while RenderC2cCsv takes only the
// order. Reordering or extending it therefore also means changing the column names written out
// there.
const Named kMatrices[] = {
    {"matrix_ns", Figure::CasMedian},          {"matrix_p10_ns", Figure::CasP10},
    {"matrix_p90_ns", Figure::CasP90},         {"handover_ns", Figure::StoreMedian},
    {"handover_p10_ns", Figure::StoreP10},     {"handover_p90_ns", Figure::StoreP90},
};

// Every wrapped line ends in a newline, so the "\n" that callers put in front of a paragraph makes
// a blank line, not a line end.
std::string Paragraph(const std::string& text)
{
    std::string out;
    for (const std::string& line : WrappedLines(text, kC2cTextColumns))
        out += line + "\n";
    return out;
}

// Joins the two ends with dots, as in 41.2..58.7. The count is not looked at here; GroupTable
// tests it before calling.
std::string SpreadText(const SampleSpread& spread)
{
    return TextValue(ReportValue::Number(spread.p10, kDecimals)) + ".." +
           TextValue(ReportValue::Number(spread.p90, kDecimals));
}

// One row per group (its processors wrapped onto further rows where long), then the pairs
// across groups.
std::string GroupTable(const LatencyGroups& groups)
{
    // The processors' column is this plus 2, which is the room for the indent that each wrapped
    // line gets.
    const size_t kListColumns = 60;
    TextTable table;
    // The processors' column is left-aligned: its cells start two spaces in, apart from the
    // right-aligned group numbers.
    table.columns = {{TextColumn::Align::Right, 7, false},
                     {TextColumn::Align::Left, kListColumns + 2, false},
                     {TextColumn::Align::Right, 7, false},
                     {TextColumn::Align::Right, 13, false},
                     {TextColumn::Align::Right, 17, false}};
    table.rows.push_back({ReportValue::Text("group"), ReportValue::Text("  processors"), ReportValue::Text("pairs"),
                          ReportValue::Text("median (ns)"), ReportValue::Text("p10..p90 (ns)")});
    for (size_t g = 0; g < groups.groups.size(); ++g) {
        const LatencyGroup& group = groups.groups[g];
        const std::vector<std::string> list = WrappedLines(ProcessorRanges(group.processors), kListColumns);
        for (size_t line = 0; line < list.size(); ++line) {
            const bool first = line == 0;
            // A group without measured pairs, such as a processor on its own, has no median to
            // show: its row gives 0 pairs, "-" and an empty spread.
            const bool figures = first && group.ns.count > 0;
            // Only the first line of a wrapped list carries the number and figures; the further
            // lines leave them blank so that they read as the same group. Numbers start at 1, so
            // index 0 prints as 1.
            table.rows.push_back({first ? ReportValue::Whole(static_cast<int64_t>(g + 1)) : ReportValue::Text(""),
                                  ReportValue::Text("  " + list[line]),
                                  first ? ReportValue::Whole(static_cast<int64_t>(group.ns.count)) : ReportValue::Text(""),
                                  figures ? ReportValue::Number(group.ns.median, kDecimals) : ReportValue::Text(first ? "-" : ""),
                                  ReportValue::Text(figures ? SpreadText(group.ns) : "")});
        }
    }
    // When all processors form one group there are no pairs across, and the row is left out.
    if (groups.acrossNs.count > 0)
        table.rows.push_back({ReportValue::Text("across"), ReportValue::Text("  the pairs between groups"),
                              ReportValue::Whole(static_cast<int64_t>(groups.acrossNs.count)),
                              ReportValue::Number(groups.acrossNs.median, kDecimals),
                              ReportValue::Text(SpreadText(groups.acrossNs))});
    return WriteTextTable(table);
}

// One row per kind of pair the machine's model names, closest first.
std::string RelationTable(const std::vector<RelationLatency>& byRelation)
{
    TextTable table;
    table.columns = {{TextColumn::Align::Left, 16, false},
                     {TextColumn::Align::Right, 7, false},
                     {TextColumn::Align::Right, 13, false},
                     {TextColumn::Align::Right, 17, false}};
    table.rows.push_back({ReportValue::Text("pairs"), ReportValue::Text("count"), ReportValue::Text("median (ns)"),
                          ReportValue::Text("p10..p90 (ns)")});
    // The rows are not sorted here; they come out in the order in which the summary lists the
    // kinds.
    for (const RelationLatency& kind : byRelation)
        table.rows.push_back({ReportValue::Text(PairRelationName(kind.relation)),
                              ReportValue::Whole(static_cast<int64_t>(kind.ns.count)),
                              ReportValue::Number(kind.ns.median, kDecimals), ReportValue::Text(SpreadText(kind.ns))});
    return WriteTextTable(table);
}

// The medians alone, row = from, column = to; "" where they would not fit the text's width.
std::string MedianMatrix(const CoreToCoreMatrix& matrix, const std::string& title, Figure median)
{
    // With these widths 16 processors just fit, 8 + 7 × 16 = 120, while 17 would need 127 and give
    // "". The result depends on the number of processors alone, not on the figure asked for.
    const size_t kFirst = 8, kCell = 7;
    if (kFirst + kCell * matrix.processors.size() > kC2cTextColumns)
        return "";
    TextTable table;
    table.columns.push_back({TextColumn::Align::Right, kFirst, false});
    std::vector<ReportValue> header = {ReportValue::Text("from\\to")};
    for (int p : matrix.processors) {
        table.columns.push_back({TextColumn::Align::Right, kCell, false});
        header.push_back(ReportValue::Whole(p));
    }
    table.rows.push_back(header);
    // The row's label is looked up by index, so matrix.processors must hold at least as many
    // entries as the matrix has rows.
    for (size_t from = 0; from < matrix.cells.size(); ++from) {
        std::vector<ReportValue> row = {ReportValue::Whole(matrix.processors[from])};
        // Figures are rounded to whole nanoseconds here, unlike the one decimal of the other
        // tables, and an unmeasured pair shows "-" so that the columns after it stay in place.
        for (const CoreToCoreLatency& cell : matrix.cells[from])
            row.push_back(cell.measured ? ReportValue::Number(Of(cell, median), 0) : ReportValue::Text("-"));
        table.rows.push_back(row);
    }
    return title + "\n" + WriteTextTable(table);
}

ReportValue SpreadValue(const SampleSpread& spread)
{
    // With no pairs there is nothing to take a median of, so the whole object becomes null, and a
    // reader of the report has to accept either form.
    if (spread.count == 0)
        return ReportValue::Null();
    return ReportValue::Object()
        .Add("median_ns", ReportValue::Number(spread.median, kDecimals))
        .Add("p10_ns", ReportValue::Number(spread.p10, kDecimals))
        .Add("p90_ns", ReportValue::Number(spread.p90, kDecimals))
        .Add("pairs", ReportValue::Whole(static_cast<int64_t>(spread.count)));
}

ReportValue Processors(const std::vector<int>& processors)
{
    ReportValue list = ReportValue::Array();
    for (int p : processors)
        list.Add(ReportValue::Whole(p));
    return list;
}

// {"same_l3": {"median", "p10", "p90", "count"}, ...}: the pairs by the model's relation.
ReportValue RelationsValue(const std::vector<RelationLatency>& byRelation)
{
    ReportValue relations = ReportValue::Object(Layout::Lines);
    // C2cResult labels group_latency with the same PairRelationKey, so an entry here and its
    // figure can be matched by name.
    for (const RelationLatency& kind : byRelation)
        relations.Add(PairRelationKey(kind.relation), SpreadValue(kind.ns));
    return relations;
}

// Adds to the caller's object instead of returning a new one, so that the groups and the topology
// sit beside processors and the matrices, not one level deeper.
void AddSummary(const C2cSummary& summary, ReportValue& value)
{
    ReportValue groups = ReportValue::Array(Layout::Lines);
    for (const LatencyGroup& group : summary.groups.groups)
        groups.Add(ReportValue::Object()
                       .Add("processors", Processors(group.processors))
                       .Add("within_ns", SpreadValue(group.ns)));
    ReportValue domains = ReportValue::Array();
    for (const std::vector<int>& domain : summary.topology.lastLevel)
        domains.Add(Processors(domain));
    // A splitNs of 0 means that no jump separated the groups, and it is written as null so that it
    // cannot be taken for a threshold. An empty agreesAt becomes null in the same way.
    value.Add("groups", groups)
        .Add("across_groups_ns", SpreadValue(summary.groups.acrossNs))
        .Add("split_ns", summary.groups.splitNs > 0 ? ReportValue::Number(summary.groups.splitNs, kDecimals)
                                                    : ReportValue::Null())
        .Add("by_topology", RelationsValue(summary.byRelation))
        .Add("topology", ReportValue::Object(Layout::Lines)
                             .Add("reported", ReportValue::Bool(summary.topology.known))
                             .Add("last_level_domains", domains)
                             .Add("measured_groups_are",
                                  summary.topology.agreesAt.empty() ? ReportValue::Null()
                                                                    : ReportValue::Text(summary.topology.agreesAt))
                             .Add("says", ReportValue::Text(summary.topology.sentence)));
}

// Each run's medians of every pair as a matrix per run, [[run 1's rows], ...], and the runs'
// p10 and p90 as matrices; null where a pair was not measured.
void AddRunMatrices(ReportValue& value, const std::string& name, const std::vector<std::vector<RunValues>>& cells,
                    int runs)
{
    ReportValue perRun = ReportValue::Array(Layout::Lines);
    // The values are stored as cells[from][to][run], but the report wants the run outermost, so
    // each pass picks one run's value out of every cell. Three runs over 4 processors give three
    // matrices of 4 × 4.
    for (size_t run = 0; run < static_cast<size_t>(runs); ++run) {
        ReportValue rows = ReportValue::Array();
        for (const std::vector<RunValues>& row : cells) {
            // A pair with fewer values than there are runs gets NaN, which keeps the row's length
            // and so the column of every later pair.
            RunValues values;
            for (const RunValues& cell : row)
                values.push_back(run < cell.size() ? cell[run] : std::nan(""));
            rows.Add(ReportValue::Numbers(values, kDecimals));
        }
        perRun.Add(rows);
    }
    value.Add(name + "_runs", perRun);
    // The spread here is between the runs' medians, whereas matrix_p10_ns and its like come from
    // the merged cell's own p10 and p90. NaN has no place in a sorted order, so it is removed
    // before the percentile is taken.
    for (const double p : {0.1, 0.9}) {
        ReportValue rows = ReportValue::Array(Layout::Lines);
        for (const std::vector<RunValues>& row : cells) {
            RunValues values;
            for (const RunValues& cell : row)
                values.push_back(PercentileOfSorted(SortedWithoutNaN(cell), p));
            rows.Add(ReportValue::Numbers(values, kDecimals));
        }
        // Comparing with 0.5 picks the suffix without testing a double for equality: 0.1 gives
        // _runs_p10 and 0.9 gives _runs_p90.
        value.Add(name + (p < 0.5 ? "_runs_p10" : "_runs_p90"), rows);
    }
}

// The command's own parts of the report, in their order: processors, samples,
// round_trips_per_sample, the summary's groups and topology, the median matrices, each run's
// matrices.
ReportValue C2cDetail(const C2cRuns& runs, const C2cSummary& summary)
{
    const CoreToCoreMatrix& matrix = runs.merged;
    ReportValue value = ReportValue::Object();
    value.Add("processors", Processors(matrix.processors))
        .Add("samples", ReportValue::Whole(kCoreToCoreSamples))
        .Add("round_trips_per_sample", ReportValue::Whole(kCoreToCoreRoundTripsPerSample));
    AddSummary(summary, value);
    for (const Named& named : kMatrices)
        value.Add(named.key, MatrixValue(matrix, named.figure));
    AddRunMatrices(value, "matrix_ns", runs.casNs, runs.runs);
    AddRunMatrices(value, "handover_ns", runs.storeNs, runs.runs);
    return value;
}

// Each run's median of the pairs of every kind 'summary' holds, kind by kind; NaN where a run
// measured no pair of that kind. A single run's are the summary's own.
std::vector<RunValues> RelationRuns(const C2cRuns& runs, const C2cSummary& summary,
                                    const MachineTopology& topology)
{
    std::vector<RunValues> perKind(summary.byRelation.size());
    if (runs.runs == 1) {
        for (size_t k = 0; k < perKind.size(); ++k)
            perKind[k] = {summary.byRelation[k].ns.count ? summary.byRelation[k].ns.median : std::nan("")};
        return perKind;
    }
    for (size_t run = 0; run < static_cast<size_t>(runs.runs); ++run) {
        std::vector<std::vector<double>> ns;
        for (const std::vector<RunValues>& row : runs.casNs) {
            ns.emplace_back();
            // A value that is missing or not finite is passed on as 0 instead of being skipped, so
            // positions in the row still line up with merged.processors.
            for (const RunValues& cell : row)
                ns.back().push_back(run < cell.size() && std::isfinite(cell[run]) ? cell[run] : 0);
        }
        const std::vector<RelationLatency> own = LatencyByRelation(topology, runs.merged.processors, ns);
        // Kinds are matched by relation and not by position, so a run's own list may be shorter
        // than the summary's. If the summary holds same_l2 and same_l3 but run 2 yields only
        // same_l3, same_l2 gets NaN for run 2. Each kind thus ends up with exactly one value per
        // run, in run order.
        for (size_t k = 0; k < perKind.size(); ++k) {
            double median = std::nan("");
            for (const RelationLatency& kind : own)
                if (kind.relation == summary.byRelation[k].relation && kind.ns.count > 0)
                    median = kind.ns.median;
            perKind[k].push_back(median);
        }
    }
    return perKind;
}

}  // namespace

ResultRecord C2cResult(const C2cRuns& runs, const C2cSummary& summary, const MachineTopology& topology)
{
    ResultRecord record;
    record.test = "c2c";
    record.parameters = ReportValue::Object().Add("processors", Processors(runs.merged.processors));
    record.runs = runs.runs;
    record.detail = C2cDetail(runs, summary);
    const size_t count = static_cast<size_t>(runs.runs);
    const std::vector<int>& processors = runs.merged.processors;
    for (size_t from = 0; from < runs.merged.cells.size(); ++from)
        for (size_t to = 0; to < runs.merged.cells[from].size(); ++to) {
            const CoreToCoreLatency& cell = runs.merged.cells[from][to];
            // The bounds test protects the two label lookups below, since processors is a list
            // separate from the cells and indexing past its end is undefined.
            if (!cell.measured || from >= processors.size() || to >= processors.size())
                continue;
            // Labelled by the row's and column's processors, as "processors" lists them, so that
            // the page places each figure in the matrix it draws.
            const std::vector<FigureLabel> pair = {FigureLabel::Whole("from", processors[from]),
                                                   FigureLabel::Whole("to", processors[to])};
            // casNs is indexed with the merged matrix's positions, so both must have the same
            // shape. Handover values get no figure and appear only in the detail.
            record.figures.push_back(
                LatencyFigure("latency", pair, kDecimals, PaddedRuns(runs.casNs[from][to], count)));
        }
    const std::vector<RunValues> groups = RelationRuns(runs, summary, topology);
    // RelationRuns returns one entry per element of byRelation, in the same order, so k is valid
    // for both.
    for (size_t k = 0; k < groups.size(); ++k)
        record.figures.push_back(LatencyFigure(
            "group_latency", {FigureLabel::Text("group", PairRelationKey(summary.byRelation[k].relation))}, kDecimals,
            groups[k]));
    return record;
}

std::string RenderC2cText(const C2cRuns& runs, const C2cSummary& summary)
{
    const CoreToCoreMatrix& matrix = runs.merged;
    const std::string ofRuns = runs.runs > 1 ? "; each figure the median of " + std::to_string(runs.runs) + " runs"
                                             : std::string();
    std::string out = Paragraph("test: c2c (one-way latency of a cache line between two processors: a lock cmpxchg "
                                "round trip / 2; each pair " + std::to_string(kCoreToCoreSamples) + " samples of " +
                                std::to_string(kCoreToCoreRoundTripsPerSample) + " round trips" + ofRuns + ")");
    std::string split = "groups by measured latency (the sorted pairs split where the latency jumps by more than " +
                        TextValue(ReportValue::Number(kLatencyGroupJump, 1)) + " times";
    // Both endings close the bracket opened in the text above; the threshold is named only when a
    // jump was found.
    split += summary.groups.splitNs > 0
                 ? ", here above " + TextValue(ReportValue::Number(summary.groups.splitNs, kDecimals)) + " ns):"
                 : "; no such jump here):";
    out += "\n" + Paragraph(split) + GroupTable(summary.groups);
    out += "\n" + Paragraph("topology: " + summary.topology.sentence);
    // Without any kind of pair the heading would stand over a table with no rows, so both are
    // dropped.
    if (!summary.byRelation.empty())
        out += "\n" + Paragraph("pairs by what the reported topology says they share (each the mean of its two ways):") +
               RelationTable(summary.byRelation);
    // An empty string is the signal that the matrix is too wide. Since the width depends only on
    // the processor count, this one test also covers the handover matrix below.
    const std::string cas = MedianMatrix(matrix, "lock cmpxchg, median ns (row: from, column: to):", Figure::CasMedian);
    if (cas.empty()) {
        out += "\n" + Paragraph("the matrices of " + std::to_string(matrix.processors.size()) +
                                " processors do not fit in " + std::to_string(kC2cTextColumns) +
                                " columns: --format csv or json gives them in full, with their spread");
        return out;
    }
    out += "\n" + cas;
    out += "\n" + MedianMatrix(matrix, "store/load handover, median ns:", Figure::StoreMedian);
    out += "\n" + Paragraph(runs.runs > 1 ? "each pair's spread (p10..p90) and its runs: --format csv or json"
                                          : "each pair's spread (p10..p90): --format csv or json");
    return out;
}

std::string RenderC2cText(const CoreToCoreMatrix& matrix, const C2cSummary& summary)
{
    // A lone matrix goes through the merge as one run, so the text has a single renderer and
    // leaves out the words about several runs.
    return RenderC2cText(MergeC2cRuns({matrix}), summary);
}

std::string RenderC2cCsv(const C2cRuns& runs)
{
    CsvTable table;
    // Cells are appended by position, so these names must follow the order in which the loop below
    // pushes them: the two processors, the six figures of kMatrices, then the sample count.
    for (const char* name : {"from", "to", "cas_ns", "cas_p10_ns", "cas_p90_ns", "handover_ns", "handover_p10_ns",
                             "handover_p90_ns", "samples"})
        table.AddColumn(name);
    // The run columns are declared after samples, which is why each line's run cells are inserted
    // last; both sides have to agree on their number.
    AddRunFigureColumns(table, "cas_ns", runs.runs);
    for (size_t from = 0; from < runs.merged.cells.size(); ++from)
        for (size_t to = 0; to < runs.merged.cells[from].size(); ++to) {
            const CoreToCoreLatency& cell = runs.merged.cells[from][to];
            // Unmeasured pairs get no line at all, where the JSON matrices hold null: 4 processors
            // with every pair measured give 4 × 3 = 12 lines.
            if (!cell.measured)
                continue;
            std::vector<ReportValue> values = {ReportValue::Whole(cell.from), ReportValue::Whole(cell.to)};
            for (const Named& named : kMatrices)
                values.push_back(Cell(cell, named.figure));
            // The count is that of the lock cmpxchg samples; the handover's own count is not
            // written.
            values.push_back(ReportValue::Whole(static_cast<int64_t>(cell.casNs.count)));
            const std::vector<ReportValue> perRun = RunFigureCells(runs.casNs[from][to], kDecimals);
            values.insert(values.end(), perRun.begin(), perRun.end());
            table.rows.push_back(values);
        }
    return WriteCsv(table);
}

std::string RenderC2cCsv(const CoreToCoreMatrix& matrix)
{
    return RenderC2cCsv(MergeC2cRuns({matrix}));
}
