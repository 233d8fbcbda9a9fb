// The report page's comparison of the reports.
#include "cli/report/HtmlParts.h"

#include <cmath>

#include "cli/chart/OverlayChart.h"
#include "cli/compare/CompareChart.h"
#include "cli/compare/CompareReports.h"
#include "cli/compare/GroupFormats.h"
#include "cli/compare/ReportMachine.h"
#include "cli/report/GroupSections.h"
#include "cli/report/HtmlPage.h"
#include "cli/report/HtmlTables.h"
#include "engine/ShortestNumber.h"
#include "engine/statistics/Verdict.h"
#include "report/NumberText.h"

namespace {

const int kChartWidth = 760;
const int kChartHeight = 420;

// A figure for people: fixed decimals, never cut.
std::string Fixed(double value, int decimals)
{
    return FixedText(value, decimals, "-");
}

// A ratio near 1 needs the finer step: 1.0004 would print as 1.000 with the three decimals that A
// and B get.
std::string Ratio(double value)
{
    return Fixed(value, 4);
}

using html::Cell;
using html::Row;

// Reads elements 0 and 1 of both lists without a check, so it needs two reports and their two
// names; ComparisonSection calls it for exactly two. Report 0 is A, the base of the ratio, and
// report 1 is B.
std::string TwoReports(const std::vector<ReportValue>& reports, const std::vector<std::string>& names)
{
    Comparison c;
    std::string error;
    if (!CompareReports(reports[0], reports[1], names[0], names[1], c, error))
        return "<p class=\"warn\">not compared: " + HtmlText(error) + "</p>\n";
    c.machineDifferences = MachineDifferences(reports[0], reports[1], names[0], names[1]);
    // Needs the measurements CompareReports has filled in, and has to run before the table below,
    // whose rows read the interval and the verdict.
    AddIntervals(c);
    std::string out;
    if (!c.machineDifferences.empty()) {
        out += "<p class=\"warn\">the machines differ:</p>\n<ul class=\"warn\">\n";
        for (const std::string& line : c.machineDifferences)
            out += "<li>" + HtmlText(line) + "</li>\n";
        out += "</ul>\n";
    }
    out += "<p>B/A: " + HtmlText(names[1]) + " against " + HtmlText(names[0]) +
           "; 95% bootstrap intervals of the ratio of the medians; faster means more MB/s or fewer ns.</p>\n";
    out += "<table>\n" + Row({"measurement", "figure", "A", "B", "B/A", "95% low", "95% high", "verdict"}, "th");
    for (const ComparedMeasurement& m : c.measurements)
        for (const ComparedFigure& f : m.figures) {
            // Without an interval there are no bounds and no verdict to show: the row keeps A, B
            // and their ratio, and its last three cells become dashes.
            const bool has = f.interval.hasInterval;
            out += "<tr>" + Cell(m.name, true) + Cell(f.name, true) + Cell(Fixed(f.a, 3), false) +
                   Cell(Fixed(f.b, 3), false) + Cell(Ratio(f.ratio), false) +
                   Cell(has ? Ratio(f.interval.low) : "-", false) +
                   Cell(has ? Ratio(f.interval.high) : "-", false) +
                   Cell(has ? VerdictName(f.verdict) : "-", true) + "</tr>\n";
        }
    out += "</table>\n";
    for (const std::string& line : c.noInterval)
        out += "<p>" + HtmlText(line) + "</p>\n";
    for (const std::string& note : c.notes)
        out += "<p>not compared: " + HtmlText(note) + "</p>\n";
    return out;
}

}  // namespace

std::string InlineSvg(const std::string& svgDocument)
{
    // A document that does not open with an XML declaration goes back unchanged, as does one whose
    // declaration never closes.
    if (svgDocument.compare(0, 5, "<?xml") != 0)
        return svgDocument;
    const size_t end = svgDocument.find("?>");
    // Starts at the first opening bracket after the declaration, so the line break between them
    // goes too. With the declaration's end mark at 19 and a line break at 21, the search from 19
    // gives 22.
    return end == std::string::npos ? svgDocument : svgDocument.substr(svgDocument.find('<', end));
}

std::string ComparisonSection(const std::vector<ReportValue>& reports,
                              const std::vector<std::string>& names)
{
    std::string out = "<section id=\"comparison\">\n<h2>comparison</h2>\n";
    out += reports.size() == 2 ? TwoReports(reports, names) : GroupSection(reports, names);
    // The chart needs a grouping of its own, for two reports as well. When that fails, the section
    // closes without a chart and keeps the text above.
    GroupedReports grouped;
    std::string error;
    // A fleet's overlay would be a tangle of lines and a legend of hundreds: its spread charts
    // show it instead.
    if (reports.size() <= kMostReportSections && GroupReports(reports, names, grouped, error)) {
        std::vector<std::string> labels;
        // One label per report, in the order of the reports, since both lists go to OverlayDataOf
        // together.
        for (size_t i = 0; i < reports.size(); ++i)
            labels.push_back(ReportLabel(reports[i], names[i]));
        out += "<div class=\"chart\" id=\"comparison-chart\">\n" +
               InlineSvg(OverlayChartSvg(OverlayDataOf(reports, grouped, labels), kChartWidth, kChartHeight)) +
               "</div>\n";
    }
    return out + "</section>\n";
}
