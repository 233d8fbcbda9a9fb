// The group's part of the report page, and the fleet's summary of reports.
#include "cli/report/GroupSections.h"

#include <cmath>

#include "chart/SpreadChartLayout.h"
#include "cli/compare/CompareReports.h"
#include "cli/compare/GroupFormats.h"
#include "cli/compare/ReportMachine.h"
#include "cli/report/HtmlPage.h"
#include "cli/report/HtmlParts.h"
#include "cli/report/SpreadChart.h"
#include "engine/ShortestNumber.h"
#include "report/NumberText.h"
#include "report/ReportFields.h"

namespace {

const int kSpreadWidth = 760;
const int kSpreadHeight = 130;

// Sorts a table.sortable by the column whose header is clicked, numbers as numbers (a cell's
// data-v, else its text), missing ones last; a second click reverses the order.
const char* const kSortScript =
    "<script>\n"
    "document.querySelectorAll('table.sortable').forEach(function (table) {\n"
    "  table.tHead.querySelectorAll('th').forEach(function (th, column) {\n"
    "    th.addEventListener('click', function () {\n"
    "      var up = th.getAttribute('data-up') !== '1', body = table.tBodies[0];\n"
    "      th.setAttribute('data-up', up ? '1' : '0');\n"
    "      var key = function (row) { var c = row.cells[column]; return c.getAttribute('data-v') || c.textContent; };\n"
    "      var rows = Array.prototype.slice.call(body.rows);\n"
    "      rows.sort(function (a, b) {\n"
    "        var x = key(a), y = key(b), m = parseFloat(x), n = parseFloat(y);\n"
    "        if (isNaN(m) || isNaN(n)) return isNaN(m) - isNaN(n) || (up ? 1 : -1) * x.localeCompare(y);\n"
    "        return up ? m - n : n - m;\n"
    "      });\n"
    "      rows.forEach(function (row) { body.appendChild(row); });\n"
    "    });\n"
    "  });\n"
    "});\n"
    "</script>\n";

std::string Ratio(double value)
{
    return FixedText(value, 4, "-");
}

// Takes plain text and puts it through HtmlText itself, so callers must not pass markup or text
// already converted.
std::string TextCell(const std::string& text)
{
    return "<td class=\"t\">" + HtmlText(text) + "</td>";
}

// A report's name in one line: the rows of a fleet stay one line high.
std::string NameCell(const std::string& text)
{
    return "<td class=\"t\" style=\"white-space:nowrap\">" + HtmlText(text) + "</td>";
}

// A number's cell, sorted by its exact value; "" for a missing one sorts last.
std::string NumberCell(double value, const std::string& shown, bool outlier = false)
{
    // The shown text is rounded, data-v is not, so ratios of 1.00004 and 1.00001 still sort apart.
    // A value that is not finite leaves data-v empty; the sort script then falls back to the
    // cell's text, and a "-" there parses as no number.
    return std::string("<td") + (outlier ? " class=\"outlier\"" : "") + " data-v=\"" +
           (std::isfinite(value) ? ShortestText(value) : "") + "\">" + HtmlText(shown) + "</td>";
}

std::string HeaderRow(const std::vector<std::string>& cells)
{
    std::string row = "<tr>";
    for (const std::string& cell : cells)
        row += "<th class=\"t\">" + HtmlText(cell) + "</th>";
    return row + "</tr>\n";
}

std::string OutliersTable(const GroupResult& g)
{
    std::string out = "<h3>outliers, the furthest first</h3>\n";
    // The id goes on this paragraph when there is no table, so the section has an element with
    // that id either way.
    if (g.outliers.empty())
        return out + "<p id=\"outliers\">none</p>\n";
    out += "<table id=\"outliers\">\n" +
           HeaderRow({"#", "report", "measurement", "figure", "ratio to the group's median", "deviations"});
    // Rows keep the order of g.outliers; nothing is sorted here, so the heading holds only if
    // CompareGroup puts the furthest first. o.figure indexes g.figures, and o.report indexes the
    // labels and each figure's members alike.
    for (const GroupOutlier& o : g.outliers) {
        const GroupFigure& f = g.figures[o.figure];
        const GroupMember& m = f.stats.members[o.report];
        out += "<tr><td>" + std::to_string(o.report + 1) + "</td>" + NameCell(g.labels[o.report]) +
               TextCell(f.measurement) + TextCell(f.figure) + "<td class=\"outlier\">" + Ratio(m.ratioToGroup) +
               "</td><td>" + FixedText(m.deviations, 1, "-") + "</td></tr>\n";
    }
    return out + "</table>\n";
}

std::string RatiosTable(const GroupResult& g)
{
    std::vector<std::string> header = {"#", "report"};
    for (const GroupFigure& f : g.figures)
        header.push_back(f.measurement + " " + f.figure);
    // These three headers belong to the three cells added after each row's ratios; a column added
    // or moved must change in both places, since the script sorts by column number.
    for (const char* column : {"lowest", "highest", "outliers"})
        header.push_back(column);
    // The header has to sit in a thead and the rows in a tbody: the script takes its click targets
    // from table.tHead and moves only the rows of table.tBodies[0].
    std::string out = "<h3>every report's ratio to the group's median</h3>\n"
                      "<p>click a column's header to sort by it, again to reverse.</p>\n"
                      "<div style=\"overflow-x:auto\">\n<table id=\"group-table\" class=\"sortable\">\n<thead>" +
                      HeaderRow(header) + "</thead>\n<tbody>\n";
    for (size_t i = 0; i < g.labels.size(); ++i) {
        // The number cell carries the report's place as given, so clicking "#" brings the first
        // order back after another sort.
        out += "<tr>" + NumberCell(static_cast<double>(i + 1), std::to_string(i + 1)) + NameCell(g.files[i]);
        // NaN means no ratio seen yet. Ratios of 0.98, missing and 1.05 end as lowest 0.98 and
        // highest 1.05; a report with no finite ratio keeps NaN in both.
        double lowest = NAN, highest = NAN;
        int outliers = 0;
        for (const GroupFigure& f : g.figures) {
            const GroupMember& m = f.stats.members[i];
            out += NumberCell(m.ratioToGroup, Ratio(m.ratioToGroup), m.outlier);
            if (std::isfinite(m.ratioToGroup)) {
                lowest = std::isnan(lowest) ? m.ratioToGroup : std::fmin(lowest, m.ratioToGroup);
                highest = std::isnan(highest) ? m.ratioToGroup : std::fmax(highest, m.ratioToGroup);
            }
            outliers += m.outlier;
        }
        out += NumberCell(lowest, Ratio(lowest)) + NumberCell(highest, Ratio(highest)) +
               NumberCell(outliers, std::to_string(outliers)) + "</tr>\n";
    }
    return out + "</tbody>\n</table>\n</div>\n";
}

std::string SpreadCharts(const GroupResult& g)
{
    std::string out = "<h3>the spread of each figure</h3>\n<p>each report's ratio to the group's median as a dot "
                      "(outliers red, the furthest named), the box from the first to the third quartile.</p>\n";
    for (size_t f = 0; f < g.figures.size(); ++f) {
        SpreadChartData data;
        data.title = g.figures[f].measurement + " " + g.figures[f].figure;
        for (const GroupMember& m : g.figures[f].stats.members) {
            // A missing ratio is pushed too, so that ratios and outliers keep one entry per
            // report, at the index of its name in g.files; skipping it would put later names on
            // the wrong dots.
            data.ratios.push_back(m.ratioToGroup);
            data.outliers.push_back(m.outlier);
        }
        data.labels = g.files;
        out += "<div class=\"chart\" id=\"spread-" + std::to_string(f + 1) + "\">\n" +
               InlineSvg(SpreadChartSvg(LayOutSpreadChart(data, kSpreadWidth, kSpreadHeight))) + "</div>\n";
    }
    return out;
}

// Missing and null both read "-". A text is returned without JSON's quotes, and another kind as
// the JSON written for it, so a member of an unexpected kind still shows something.
std::string TextOf(const ReportValue* value)
{
    if (!value || value->kind == ReportValue::Kind::Null)
        return "-";
    if (value->kind == ReportValue::Kind::Text)
        return value->text;
    return WriteJson(*value, true);
}

}  // namespace

// Lists the reports without comparing them. The limit is only quoted in the text; the number of
// reports is not checked against it here, so that choice is the caller's. names[i] belongs to
// reports[i], so names must be at least as long as reports.
std::string ReportsSummarySection(const std::vector<ReportValue>& reports, const std::vector<std::string>& names)
{
    std::string out = "<section id=\"reports\">\n<h2>the " + std::to_string(reports.size()) +
                      " reports</h2>\n<p>more than " + std::to_string(kMostReportSections) +
                      " reports: one row each here; <code>tarvolen-cli report FILE.json --html PAGE.html</code> "
                      "makes a report's own page.</p>\n<details>\n<summary>the list</summary>\n<table>\n" +
                      HeaderRow({"#", "file", "test", "processor", "runs", "warnings", "first warning"});
    for (size_t i = 0; i < reports.size(); ++i) {
        const ReportValue* warnings = reports[i].Find(field::kWarnings);
        // A warnings member that is not an array counts as no warnings. 'listed' also guards the
        // pointer, and count > 0 guards the first item below.
        const bool listed = warnings && warnings->kind == ReportValue::Kind::Array;
        const size_t count = listed ? warnings->items.size() : 0;
        const std::string model = ProcessorModelOf(reports[i]);
        out += "<tr><td>" + std::to_string(i + 1) + "</td>" + TextCell(names[i]) +
               TextCell(TextOf(reports[i].Find(field::kTest))) + TextCell(model.empty() ? "-" : model) +
               "<td>" + HtmlText(TextOf(reports[i].Find(field::kRuns))) + "</td><td>" + std::to_string(count) +
               "</td>" + TextCell(count > 0 ? TextOf(&warnings->items[0]) : "") + "</tr>\n";
    }
    return out + "</table>\n</details>\n</section>\n";
}

std::string GroupSection(const std::vector<ReportValue>& reports, const std::vector<std::string>& names)
{
    GroupedReports grouped;
    std::string error;
    // A failed grouping still returns a paragraph with its reason, so the page says why the
    // comparison is not there.
    if (!GroupReports(reports, names, grouped, error))
        return "<p class=\"warn\">not compared: " + HtmlText(error) + "</p>\n";
    std::vector<std::string> labels;
    // Built in the reports' order, because the outliers table finds a report's label by its index.
    for (size_t i = 0; i < reports.size(); ++i)
        labels.push_back(ReportLabel(reports[i], names[i]));
    const GroupResult group = CompareGroup(grouped, labels, names);
    std::string out = "<p>" + std::to_string(reports.size()) +
                      " reports, each one's median against the group's median; outliers (" +
                      HtmlText(OutlierRuleText(group)) + ") are marked.</p>\n";
    // The script comes after the ratios table because it runs as soon as the page's parser reaches
    // it and binds only to the sortable tables already there; placed before the table it would
    // miss it.
    out += OutliersTable(group) + SpreadCharts(group) + RatiosTable(group) + kSortScript;
    for (const std::string& note : grouped.notes)
        out += "<p>not compared: " + HtmlText(note) + "</p>\n";
    return out;
}
