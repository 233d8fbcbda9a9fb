// A report's section: what it holds, in the order a reader looks for it.
#include "cli/report/ReportSections.h"

#include "cli/compare/ReportMachine.h"
#include "cli/report/FigureTables.h"
#include "cli/report/HtmlPage.h"
#include "cli/report/HtmlParts.h"
#include "cli/report/HtmlTables.h"
#include "cli/report/ReportCharts.h"
#include "report/ReportFields.h"

namespace {

using html::ScrollBox;

const char* const kKnownTests[] = {"sweep", "cache", "width", "scan", "bandwidth", "latency", "loaded", "c2c", "numa"};

bool IsKnownTest(const ReportValue& report)
{
    const ReportValue* test = report.Find(field::kTest);
    if (!test || test->kind != ReportValue::Kind::Text)
        return false;
    for (const char* known : kKnownTests)
        if (test->text == known)
            return true;
    return false;
}

// What the other parts of the section show already. The uniform "figures" list repeats what
// the tables of a known test show; only an unknown test's page shows it.
bool ShownElsewhere(const ReportValue& report, const std::string& key)
{
    return key == field::kParameters || key == field::kWarnings || key == "machine" ||
           (key == "figures" && IsKnownTest(report));
}

// Plain values: scalars, and lists of them on one line.
bool IsPlain(const ReportValue& value)
{
    return html::IsScalar(value) || html::IsListOfScalars(value);
}

// The labels of a matrix's rows and columns: c2c's processors, numa's nodes.
std::vector<std::string> MatrixLabels(const ReportValue& report, std::string& corner)
{
    std::vector<std::string> labels;
    const ReportValue* processors = report.Find("processors");
    const ReportValue* nodes = report.Find("nodes");
    if (processors && processors->kind == ReportValue::Kind::Array) {
        corner = "from \\ to";
        for (const ReportValue& processor : processors->items)
            labels.push_back(html::ScalarText(processor));
    } else if (nodes && html::IsListOfObjects(*nodes)) {
        corner = "processors' node \\ memory's node";
        for (const ReportValue& node : nodes->items) {
            const ReportValue* number = node.Find("node");
            labels.push_back(number ? html::ScalarText(*number) : "?");
        }
    }
    return labels;
}

std::string Heading(const std::string& key)
{
    return "<h3>" + HtmlText(key) + "</h3>\n";
}

}  // namespace

std::string ReportSection(const ReportValue& report, const std::string& name, size_t number)
{
    const std::string id = std::to_string(number);
    std::string out = "<section id=\"report-" + id + "\">\n<h2>" + id + ". " + HtmlText(name) + "</h2>\n";
    if (report.kind != ReportValue::Kind::Object)
        return out + "<p class=\"warn\">not a report (not a JSON object)</p>\n</section>\n";
    std::string facts;
    for (const auto& member : report.members)
        if (IsPlain(member.second) && !ShownElsewhere(report, member.first))
            facts += "<tr>" + html::Cell(member.first, true, "th") + "<td class=\"t\">" +
                     html::ValueHtml(member.second) + "</td></tr>\n";
    out += ScrollBox("<table>\n" + facts + "</table>\n");
    const ReportValue* parameters = report.Find(field::kParameters);
    if (parameters && parameters->kind == ReportValue::Kind::Object)
        out += Heading("parameters") + ScrollBox(html::KeyValueTable(*parameters));
    if (const ReportValue* machine = MachineOf(report))
        out += Heading("machine") + ScrollBox(html::KeyValueTable(*machine));
    const ReportValue* warnings = report.Find(field::kWarnings);
    out += Heading("warnings");
    if (warnings && warnings->kind == ReportValue::Kind::Array && !warnings->items.empty()) {
        out += "<ul class=\"warn\">\n";
        for (const ReportValue& warning : warnings->items)
            out += "<li>" + html::ValueHtml(warning) + "</li>\n";
        out += "</ul>\n";
    } else {
        out += "<p>none</p>\n";
    }
    // The chart before the tables: it is what a reader looks at first. Both show the record's
    // figures, whatever the command's own members beside them say.
    ResultRecord record;
    std::string unread;
    if (!PageRecord(report, name, record, unread))
        out += "<p class=\"warn\">" + HtmlText(unread) + "</p>\n";
    const std::string chart = unread.empty() ? ReportChartSvg(record) : "";
    if (!chart.empty())
        out += "<div class=\"chart\" id=\"chart-" + id + "\">\n" + InlineSvg(chart) + "</div>\n";
    std::string corner;
    const std::vector<std::string> labels = MatrixLabels(report, corner);
    const ReportValue shown = WithFiguresInTables(report, record);
    for (const auto& member : shown.members) {
        if (IsPlain(member.second) || ShownElsewhere(report, member.first))
            continue;
        const std::string matrix = html::MatrixTable(member.second, labels, corner);
        out += Heading(member.first) + ScrollBox(matrix.empty() ? html::ValueHtml(member.second) : matrix);
    }
    return out + "</section>\n";
}
