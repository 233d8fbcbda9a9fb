// The group's statistics per figure, its outliers, and the three renderings.
#include "cli/compare/GroupFormats.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "cli/compare/CompareFormats.h"
#include "cli/text/TerminalText.h"
#include "report/CsvWriter.h"
#include "report/JsonWriter.h"
#include "report/NumberText.h"
#include "report/ReportFields.h"
#include "report/TextWriter.h"

namespace {

// Shared by the text, CSV and JSON renderings, so that a ratio reads the same in each.
const int kRatioDecimals = 4;
const int kValueDecimals = 3;
// A report's name in the table takes at most this much; a longer one overflows its row only.
const size_t kLabelColumns = 40;
// Its length also enters the width sums in TableText and FiguresThatFit, not just the tables
// themselves.
const char* const kGap = "  ";
// One character wide: RatioText puts one blank in its place, and the headers leave one blank for
// it.
const char* const kOutlierMark = "*";

// Joins the members as "name value" pairs with commas. The reports share their parameters, so one
// such text serves the whole group; it is escaped once, after joining, because names and values
// come from the report.
std::string ParameterText(const ReportValue& parameters)
{
    std::string out;
    for (const auto& member : parameters.members)
        out += (out.empty() ? "" : ", ") + member.first + " " + WriteJson(member.second, true);
    return TerminalText(out);
}

// An outlier is only a pair of indexes, a report and a figure, so it has meaning only with the
// GroupResult it was made from.
double DeviationsOf(const GroupResult& g, const GroupOutlier& o)
{
    return g.figures[o.figure].stats.members[o.report].deviations;
}

// The furthest a figure's reports lie from its median, in deviations; -1 for none.
double FurthestIn(const GroupFigure& f)
{
    // Starting below 0 ranks a figure without any deviation after one whose reports agree exactly.
    // A NaN deviation fails the comparison and is passed over.
    double furthest = -1;
    for (const GroupMember& m : f.stats.members)
        if (m.deviations > furthest)
            furthest = m.deviations;
    return furthest;
}

std::string OutlierLine(const GroupResult& g, const GroupOutlier& o)
{
    const GroupFigure& f = g.figures[o.figure];
    const GroupMember& m = f.stats.members[o.report];
    return "  " + TerminalText(f.measurement + " " + f.figure) + ": " + std::to_string(o.report + 1) + " " +
           TerminalText(g.labels[o.report]) + ", " + FixedText(m.ratioToGroup, kRatioDecimals, "-") +
           " of the group's median " + FixedText(f.stats.median, kValueDecimals, "-") + " (" +
           FixedText(m.deviations, 1, "-") + " deviations)\n";
}

std::string OutliersText(const GroupResult& g)
{
    const std::string beyond = "(" + OutlierRuleText(g) + ")";
    // The rule is printed even when nothing is beyond it, so the reader knows what "none" was
    // measured against.
    if (g.outliers.empty())
        return "\noutliers " + beyond + ":\n  none\n";
    // Counts the places where the report changes from one outlier to the next, which works because
    // OutliersFurthestFirst keeps a report's outliers together. Outliers of reports 2, 2 and 0
    // count as 2 reports and 3 figures.
    size_t reports = 0;
    for (size_t i = 0; i < g.outliers.size(); ++i)
        reports += i == 0 || g.outliers[i].report != g.outliers[i - 1].report;
    std::string out = "\noutliers, the furthest first: " + std::to_string(reports) + " of " +
                      std::to_string(g.labels.size()) + " reports, " + std::to_string(g.outliers.size()) +
                      (g.outliers.size() == 1 ? " figure\n" : " figures\n") + beyond + ":\n";
    for (const GroupOutlier& o : g.outliers)
        out += OutlierLine(g, o);
    return out;
}

std::string GateText(const GroupResult& g)
{
    // Without a gate nothing is printed, so "passed" appears only when a gate was given.
    if (!g.gateSet)
        return "";
    if (g.gateFailures.empty())
        return "\ngate: passed (each report's speed against the group's median)\n";
    // The number of failures is printed as a number of reports, which holds as long as
    // gateFailures has one entry per failing report.
    std::string out = "\ngate: failed (" + std::to_string(g.gateFailures.size()) + " of " +
                      std::to_string(g.labels.size()) + " reports, by their speed against the group's median)\n";
    for (const GroupGateFailure& failure : g.gateFailures)
        out += "  " + TerminalText(GroupGateFailureLine(g, failure, g.gate)) + "\n";
    return out;
}

// Per report: its lowest and highest ratio to the group, and how often it is an outlier.
struct ReportSpan
{
    // NaN means no ratio seen yet, so a report without any ratio does not end up with an invented
    // 0.
    double lowest = NAN;
    double highest = NAN;
    int outliers = 0;
};

// Goes through the figures and gathers by report. Each figure's members must be in the order of
// g.labels, because the member's index picks the span.
std::vector<ReportSpan> SpansOf(const GroupResult& g)
{
    std::vector<ReportSpan> spans(g.labels.size());
    for (const GroupFigure& f : g.figures)
        for (size_t i = 0; i < f.stats.members.size(); ++i) {
            const GroupMember& m = f.stats.members[i];
            ReportSpan& s = spans[i];
            if (!std::isnan(m.ratioToGroup)) {
                // The first ratio replaces the NaN outright: std::min and std::max would keep a
                // NaN first argument, as comparisons with it are false. Ratios 0.98, 1.03 and 1.01
                // give a span of 0.98 to 1.03.
                s.lowest = std::isnan(s.lowest) ? m.ratioToGroup : std::min(s.lowest, m.ratioToGroup);
                s.highest = std::isnan(s.highest) ? m.ratioToGroup : std::max(s.highest, m.ratioToGroup);
            }
            // The flag adds 0 or 1, and is counted whether or not the member has a ratio.
            s.outliers += m.outlier;
        }
    return spans;
}

// A ratio with the outlier's mark, or a blank in its place so that the decimals line up.
std::string RatioText(const GroupMember& m)
{
    return FixedText(m.ratioToGroup, kRatioDecimals, "-") + (m.outlier ? kOutlierMark : " ");
}

// The figures in the reports' order whose columns fit 'columns' characters beside the table's
// other columns ('used'), the ones with the furthest outlier chosen first; all when they fit.
std::vector<size_t> FiguresThatFit(const GroupResult& group, size_t used, size_t columns)
{
    // Holds figure indexes rather than figures, so that they can be ranked by deviation here and
    // put back into the reports' order at the end.
    std::vector<size_t> ranked(group.figures.size());
    for (size_t f = 0; f < ranked.size(); ++f)
        ranked[f] = f;
    // Worked out once per figure and looked up by its index, since the sort compares the same
    // figures repeatedly.
    std::vector<double> furthest;
    for (const GroupFigure& f : group.figures)
        furthest.push_back(FurthestIn(f));
    // The stable sort leaves figures with equal deviations in the reports' order.
    std::stable_sort(ranked.begin(), ranked.end(), [&](size_t x, size_t y) { return furthest[x] > furthest[y]; });
    std::vector<size_t> shown;
    const size_t gap = std::string(kGap).size();
    for (size_t f : ranked) {
        const GroupFigure& figure = group.figures[f];
        // The headers have a mark's blank after them, as the ratios do.
        size_t width = std::max(TerminalText(figure.measurement).size(), TerminalText(figure.figure).size()) + 1;
        for (const GroupMember& m : figure.stats.members)
            width = std::max(width, RatioText(m).size());
        // Each figure brings the gap that separates it from its neighbour; 'used' has the gaps
        // between the fixed columns only.
        width += gap;
        // A figure too wide is passed over, but a narrower one further down may still go in. With
        // 100 columns, 60 used and widths of 25, 20 and 12, the first and third are taken and end
        // at 97.
        if (used + width > columns)
            continue;
        used += width;
        shown.push_back(f);
    }
    // Ascending indexes are the reports' order again; the ranking decided only which figures are
    // shown.
    std::sort(shown.begin(), shown.end());
    return shown;
}

// A few reports: the figures as rows and a column per report, when that fits the width; ""
// when it does not.
std::string FiguresAsRowsText(const GroupResult& g, const std::vector<ReportSpan>& spans, bool runsDiffer)
{
    using Align = TextColumn::Align;
    // The table is built and written out in full before its width is known, as the columns take
    // their widths from their contents.
    TextTable table;
    table.gap = kGap;
    table.columns = {{Align::Left, 0, true}, {Align::Left, 0, true}, {Align::Right, 0, true}};
    std::vector<ReportValue> header = {ReportValue::Text("measurement"), ReportValue::Text("figure"),
                                       ReportValue::Text("group median")};
    // One column per report is added after the three fixed ones, so the cells of every row have to
    // follow the order of g.files. The blank after the name stands above the place of the
    // outlier's mark.
    for (const std::string& file : g.files) {
        table.columns.push_back({Align::Right, 0, true});
        header.push_back(ReportValue::Text(TerminalText(file) + " "));
    }
    table.rows.push_back(header);
    // Adds a row that belongs to no single figure: the label goes under "measurement", the next
    // two cells stay blank, and 'cell' gives the text for each report by index.
    const auto summaryRow = [&](const char* what, const auto& cell) {
        std::vector<ReportValue> row = {ReportValue::Text(what), ReportValue::Text(""), ReportValue::Text("")};
        for (size_t i = 0; i < g.files.size(); ++i)
            row.push_back(cell(i));
        table.rows.push_back(std::move(row));
    };
    if (runsDiffer)
        summaryRow("runs", [&](size_t i) { return ReportValue::Text(std::to_string(g.reports.runs[i]) + " "); });
    for (const GroupFigure& f : g.figures) {
        std::vector<ReportValue> row = {ReportValue::Text(TerminalText(f.measurement)),
                                        ReportValue::Text(TerminalText(f.figure)),
                                        ReportValue::Number(f.stats.median, kValueDecimals)};
        for (const GroupMember& m : f.stats.members)
            row.push_back(ReportValue::Text(RatioText(m)));
        table.rows.push_back(std::move(row));
    }
    // The three closing rows take their values from SpansOf; their trailing blank lines the digits
    // up with the ratios above.
    summaryRow("lowest", [&](size_t i) { return ReportValue::Text(FixedText(spans[i].lowest, kRatioDecimals, "-") + " "); });
    summaryRow("highest", [&](size_t i) { return ReportValue::Text(FixedText(spans[i].highest, kRatioDecimals, "-") + " "); });
    summaryRow("outliers", [&](size_t i) { return ReportValue::Text(std::to_string(spans[i].outliers) + " "); });
    const std::string text = WriteTextTable(table);
    // Finds the longest line between newlines, headers and summary rows included. A table of
    // exactly kCompareTextColumns still fits.
    size_t widest = 0, start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start))
        widest = std::max(widest, end - start);
    // The empty text tells TableText to use the layout with a row per report instead.
    if (widest > kCompareTextColumns)
        return "";
    return "\neach report's ratio to the group's median per figure (" + std::string(kOutlierMark) +
           " an outlier; lowest and highest over all figures):\n" + text;
}

// Tries the figures as rows first, which shows every figure. When that is too wide, each report
// gets a row and only the figures that fit get a column.
std::string TableText(const GroupResult& g)
{
    const std::vector<ReportSpan> spans = SpansOf(g);
    // The runs are a column only where the reports differ in them.
    const bool runsDiffer = std::adjacent_find(g.reports.runs.begin(), g.reports.runs.end(),
                                               std::not_equal_to<int>()) != g.reports.runs.end();
    const std::string fewReports = FiguresAsRowsText(g, spans, runsDiffer);
    if (!fewReports.empty())
        return fewReports;
    size_t fileWidth = 6;  // "report"
    for (const std::string& file : g.files)
        fileWidth = std::max(fileWidth, TerminalText(file).size());
    // A single long name cannot take the room of the figures, because the column counts for at
    // most kLabelColumns in the sum below.
    fileWidth = std::min(fileWidth, kLabelColumns);
    const size_t numberWidth = std::max<size_t>(1, std::to_string(g.labels.size()).size());
    // #, report, (runs,) lowest, highest, outliers and the gaps between them.
    const size_t gap = std::string(kGap).size();
    // The numbers are the lengths of the headers "runs", "lowest", "highest" and "outliers", with
    // four gaps between the five columns that are always there. Twelve reports with names of 10
    // characters and equal runs use 2 + 10 + 21 + 8 = 41.
    const size_t used = numberWidth + fileWidth + (runsDiffer ? 4 + gap : 0) + 6 + 7 + 8 + 4 * gap;
    const std::vector<size_t> shown = FiguresThatFit(g, used, kCompareTextColumns);

    using Align = TextColumn::Align;
    TextTable table;
    table.gap = kGap;
    table.columns = {{Align::Right, 0, true}, {Align::Left, fileWidth, false}};
    // The header takes two rows, the measurement above its figure. Each column added below must
    // get a cell in both rows as well as in table.columns, or the headers shift against the
    // values.
    std::vector<ReportValue> measurements = {ReportValue::Text(""), ReportValue::Text("")};
    std::vector<ReportValue> figures = {ReportValue::Text("#"), ReportValue::Text("report")};
    if (runsDiffer) {
        table.columns.push_back({Align::Right, 0, true});
        measurements.push_back(ReportValue::Text(""));
        figures.push_back(ReportValue::Text("runs"));
    }
    for (size_t f : shown) {
        table.columns.push_back({Align::Right, 0, true});
        measurements.push_back(ReportValue::Text(TerminalText(g.figures[f].measurement) + " "));
        figures.push_back(ReportValue::Text(TerminalText(g.figures[f].figure) + " "));
    }
    for (const char* column : {"lowest", "highest", "outliers"}) {
        table.columns.push_back({Align::Right, 0, true});
        measurements.push_back(ReportValue::Text(""));
        figures.push_back(ReportValue::Text(column));
    }
    table.rows = {measurements, figures};
    // Cells are added in the same order as the columns: number, report, runs if they differ, the
    // shown figures, then the summary.
    for (size_t i = 0; i < g.labels.size(); ++i) {
        std::vector<ReportValue> row = {ReportValue::Whole(static_cast<int64_t>(i + 1)),
                                        ReportValue::Text(TerminalText(g.files[i]))};
        if (runsDiffer)
            row.push_back(ReportValue::Whole(g.reports.runs[i]));
        for (size_t f : shown)
            row.push_back(ReportValue::Text(RatioText(g.figures[f].stats.members[i])));
        // The span covers the figures that were left out too, so "lowest" may be smaller than any
        // ratio visible in the row.
        row.push_back(ReportValue::Number(spans[i].lowest, kRatioDecimals));
        row.push_back(ReportValue::Number(spans[i].highest, kRatioDecimals));
        row.push_back(ReportValue::Whole(spans[i].outliers));
        table.rows.push_back(std::move(row));
    }
    std::string title = "\neach report's ratio to the group's median per figure (" + std::string(kOutlierMark) +
                        " an outlier; lowest and highest over all figures)";
    // Says so when figures were left out, and names the formats that hold them all.
    if (shown.size() < g.figures.size())
        title += ",\nthe " + std::to_string(shown.size()) + " of " + std::to_string(g.figures.size()) +
                 " figures with the furthest outliers (every figure in --format csv or json)";
    return title + ":\n" + WriteTextTable(table);
}

std::string RenderText(const GroupResult& g)
{
    const GroupedReports& r = g.reports;
    // The check for an empty list is needed because front() on one is undefined.
    const int runs = r.runs.empty() ? 0 : r.runs.front();
    // The headline gives the number of runs only when it holds for every report; otherwise the
    // table shows the runs per report.
    const bool sameRuns = std::count(r.runs.begin(), r.runs.end(), runs) == static_cast<long>(r.runs.size());
    std::string out = "compare: " + std::to_string(g.labels.size()) + " " + TerminalText(r.test) + " reports" +
                      (sameRuns ? " of " + std::to_string(runs) + (runs == 1 ? " run" : " runs") : std::string()) +
                      " (" + ParameterText(r.parameters) + ")\n";
    // Outliers and the gate's result come before the table, so the conclusions are read ahead of
    // the ratios they rest on.
    out += OutliersText(g) + GateText(g) + TableText(g);
    if (!r.notes.empty()) {
        out += "\nnot compared:\n";
        for (const std::string& note : r.notes)
            out += "  " + TerminalText(note) + "\n";
    }
    return out;
}

// Writes one row per figure and report, outlier or not: 3 figures in 4 reports make 12 rows. The
// cells of a row must keep the order of the columns added first.
std::string RenderCsv(const GroupResult& g)
{
    CsvTable table;
    for (const char* column : {field::kMeasurement, field::kFigure, field::kReport, field::kRatio,
                               field::kDeviations, "outlier"})
        table.AddColumn(column);
    for (const GroupFigure& f : g.figures)
        for (size_t i = 0; i < f.stats.members.size(); ++i) {
            const GroupMember& m = f.stats.members[i];
            // The label holds the report's processor name: escaped, as CSV too may be read
            // on a terminal.
            table.rows.push_back({ReportValue::Text(f.measurement), ReportValue::Text(f.figure),
                                  ReportValue::Text(TerminalText(g.labels[i])),
                                  ReportValue::Number(m.ratioToGroup, kRatioDecimals),
                                  ReportValue::Number(m.deviations, 2),
                                  ReportValue::Text(m.outlier ? "yes" : "no")});
        }
    return WriteCsv(table);
}

// Keeps the order of g.outliers, the furthest report first, and numbers the reports from 1 as the
// text does.
ReportValue OutliersValue(const GroupResult& g)
{
    ReportValue outliers = ReportValue::Array(ReportValue::Layout::Lines);
    for (const GroupOutlier& o : g.outliers) {
        const GroupFigure& f = g.figures[o.figure];
        const GroupMember& m = f.stats.members[o.report];
        outliers.Add(ReportValue::Object()
                         .Add(field::kReport, ReportValue::Whole(static_cast<int64_t>(o.report + 1)))
                         .Add(field::kFile, ReportValue::Text(g.labels[o.report]))
                         .Add(field::kMeasurement, ReportValue::Text(f.measurement))
                         .Add(field::kFigure, ReportValue::Text(f.figure))
                         .Add(field::kRatio, ReportValue::Number(m.ratioToGroup, kRatioDecimals))
                         .Add(field::kDeviations, ReportValue::Number(m.deviations, 2)));
    }
    return outliers;
}

std::string RenderJson(const GroupResult& g)
{
    ReportValue reports = ReportValue::Array(ReportValue::Layout::Lines);
    for (size_t i = 0; i < g.labels.size(); ++i)
        reports.Add(ReportValue::Object()
                        .Add(field::kFile, ReportValue::Text(g.labels[i]))
                        .Add(field::kRuns, ReportValue::Whole(g.reports.runs[i])));
    ReportValue measurements = ReportValue::Array(ReportValue::Layout::Lines);
    // Points at the last element of measurements.items. Adding an element may move the others, so
    // the pointer is taken anew after each Add and used only until the next one.
    ReportValue* current = nullptr;
    std::string currentName;
    for (const GroupFigure& f : g.figures) {
        // A new object starts whenever the name changes, so the figures of one measurement must
        // lie next to each other; CompareGroup adds them that way.
        if (!current || f.measurement != currentName) {
            measurements.Add(ReportValue::Object().Add(field::kName, ReportValue::Text(f.measurement)));
            current = &measurements.items.back();
            currentName = f.measurement;
        }
        std::vector<double> ratios;
        std::vector<std::string> outliers;
        for (size_t i = 0; i < f.stats.members.size(); ++i) {
            // Position i belongs to entry i of "reports", so a report without a ratio still takes
            // its place here, while the list of outliers holds labels instead.
            ratios.push_back(f.stats.members[i].ratioToGroup);
            if (f.stats.members[i].outlier)
                outliers.push_back(g.labels[i]);
        }
        current->Add(f.figure, ReportValue::Object()
                                   .Add(field::kGroupMedian, ReportValue::Number(f.stats.median, kValueDecimals))
                                   .Add(field::kRatios, ReportValue::Numbers(ratios, kRatioDecimals))
                                   .Add(field::kOutliers, ReportValue::Texts(outliers)));
    }
    ReportValue document = ReportValue::Object(ReportValue::Layout::Lines);
    document.Add(field::kTest, ReportValue::Text(g.reports.test))
        .Add(field::kParameters, g.reports.parameters)
        .Add(field::kReports, reports)
        .Add(field::kOutliers, OutliersValue(g));
    // The gate's member is absent when no gate was given and an empty array when it passed, so a
    // reader can tell the two apart.
    if (g.gateSet) {
        std::vector<std::string> lines;
        for (const GroupGateFailure& failure : g.gateFailures)
            lines.push_back(GroupGateFailureLine(g, failure, g.gate));
        document.Add(field::kGate, ReportValue::Texts(lines));
    }
    return WriteJsonDocument(document.Add(field::kMeasurements, measurements)
                                 .Add(field::kNotes, ReportValue::Texts(g.reports.notes)));
}

// Report by report, the furthest first; within a report its figures furthest first.
std::vector<GroupOutlier> OutliersFurthestFirst(const GroupResult& g)
{
    // One list per report, so that a report's outliers stay together in the result; OutliersText
    // counts reports by relying on that.
    std::vector<std::vector<GroupOutlier>> byReport(g.labels.size());
    for (size_t f = 0; f < g.figures.size(); ++f)
        for (size_t i = 0; i < g.figures[f].stats.members.size(); ++i)
            if (g.figures[f].stats.members[i].outlier)
                byReport[i].push_back({i, f});
    // A strict "greater than", as the sorts require: two outliers with equal deviations are
    // neither before nor after each other.
    const auto further = [&g](const GroupOutlier& x, const GroupOutlier& y) {
        return DeviationsOf(g, x) > DeviationsOf(g, y);
    };
    std::vector<size_t> order;
    // Reports without outliers are left out, which is what makes front() valid in the sort below.
    // Each list is sorted first, so that its front is the report's furthest outlier.
    for (size_t i = 0; i < byReport.size(); ++i)
        if (!byReport[i].empty()) {
            std::stable_sort(byReport[i].begin(), byReport[i].end(), further);
            order.push_back(i);
        }
    // Reports rank by their furthest outlier alone. With 9 and 4 in report 0 and 12 and 3.6 in
    // report 2, the result is 12, 3.6, 9, 4: not falling throughout, but grouped by report.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t x, size_t y) { return further(byReport[x].front(), byReport[y].front()); });
    std::vector<GroupOutlier> outliers;
    for (size_t i : order)
        outliers.insert(outliers.end(), byReport[i].begin(), byReport[i].end());
    return outliers;
}

}  // namespace

// Flattens the measurements into one list of figures, computes each figure's statistics, then
// ranks the outliers. The gate is a separate step: AddGroupGate works on the result of this and
// has to come before RenderGroup for its outcome to be shown.
GroupResult CompareGroup(const GroupedReports& reports, const std::vector<std::string>& labels,
                         const std::vector<std::string>& files)
{
    GroupResult result;
    result.reports = reports;
    result.labels = labels;
    // The tables index 'files' by report, so a list of another length is not used and the labels
    // stand in for it.
    result.files = files.size() == labels.size() ? files : labels;
    for (const GroupedMeasurement& m : reports.measurements)
        for (const GroupedFigure& f : m.figures)
            result.figures.push_back({m.name, f.name, f.better, f.judged, CompareWithGroup(f.values)});
    // Reads the statistics of the figures, so it can run only once the loop above has added them.
    result.outliers = OutliersFurthestFirst(result);
    return result;
}

std::string OutlierRuleText(const GroupResult& group)
{
    // Counts the figures whose deviations were taken on the values themselves, since a value of 0
    // or below has no logarithm.
    size_t onValues = 0;
    for (const GroupFigure& f : group.figures)
        onValues += !f.stats.logScale;
    std::string rule = "beyond " + FixedText(kOutlierDeviations, 0, "-") +
                       " scaled median absolute deviations of the logarithm from the group's median";
    // The addition appears only when such figures exist; with two of them it ends "in the 2
    // figures with one of 0 or below".
    if (onValues > 0)
        rule += "; of the values in the " + std::to_string(onValues) +
                (onValues == 1 ? " figure" : " figures") + " with one of 0 or below";
    return rule;
}

// The gate is stored beside its failures because the text and JSON renderings need it again to
// word each failure line.
void AddGroupGate(GroupResult& group, const RegressionGate& gate)
{
    group.gateSet = true;
    group.gate = gate;
    group.gateFailures = GroupGateFailures(group, gate);
}

// Any format other than CSV and JSON is rendered as text.
std::string RenderGroup(const GroupResult& group, CliFormat format)
{
    switch (format) {
    case CliFormat::Csv:  return RenderCsv(group);
    case CliFormat::Json: return RenderJson(group);
    default:              return RenderText(group);
    }
}
