// The report page: a head with its styles, one section per report, then the comparison.
#include "cli/report/HtmlPage.h"

#include "cli/chart/SvgDocument.h"
#include "cli/report/GroupSections.h"
#include "cli/report/HtmlParts.h"
#include "cli/report/ReportSections.h"

namespace {

const char* const kStyle =
    "body{font-family:sans-serif;margin:1.5em;color:#111;background:#fff}"
    "h1{font-size:1.4em}h2{font-size:1.2em;border-bottom:1px solid #ccc}h3{font-size:1em}"
    "h1,h2,h3,p,li{overflow-wrap:anywhere}"
    // Nested tables and lists inside a cell: at its top, no margins of their own.
    "td{vertical-align:top}td table{margin:0}td ol,td ul{margin:0;padding-left:1.5em}"
    // Wide tables and charts scroll in their own box; the page stays as wide as the window.
    ".wide,.chart{max-width:100%;overflow-x:auto}"
    "section>table{display:block;max-width:100%;overflow-x:auto}"
    "table{border-collapse:collapse;margin:0.5em 0 1em;font-size:0.85em}"
    "th,td{border:1px solid #ccc;padding:2px 6px;text-align:right}"
    "th{background:#f0f0f0}td.t{text-align:left}"
    ".warn{color:#8a4b00}.outlier{background:#fdd}.chart{margin:0.5em 0}"
    "table.sortable th{cursor:pointer}";

}  // namespace

std::string HtmlText(const std::string& utf8)
{
    return XmlText(utf8);
}

std::string HtmlPage(const std::vector<ReportValue>& reports, const std::vector<std::string>& names)
{
    std::string title = "tarvolen-cli report";
    if (reports.size() == 1)
        title += ": " + names[0];
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>" + HtmlText(title) + "</title>\n<style>" + kStyle +
                       "</style>\n</head>\n<body>\n<h1>" + HtmlText(title) + "</h1>\n";
    // A fleet's page opens with the group, its outliers first; the reports follow as a list.
    if (reports.size() > kMostReportSections)
        return page + ComparisonSection(reports, names) + ReportsSummarySection(reports, names) +
               "</body>\n</html>\n";
    for (size_t i = 0; i < reports.size(); ++i)
        page += ReportSection(reports[i], names[i], i + 1);
    if (reports.size() > 1)
        page += ComparisonSection(reports, names);
    return page + "</body>\n</html>\n";
}
