// Reading the reports and writing their page.
#include "cli/report/ReportCommand.h"

#include "cli/CliExit.h"
#include "cli/OutputFile.h"
#include "cli/compare/CompareCommand.h"
#include "cli/report/HtmlPage.h"
#include "cli/report/ReportCharts.h"
#include "report/ReportFields.h"

// Turns report files into one HTML page, doing all the checks before the page is written. The
// output path is judged first, then the files are loaded, then each report must carry a text test
// name and readable figures; the first failure ends the command with one line on standard error.
// Reports and names share an index, so names[i] tells the user which file was refused.
int RunReportCommand(const std::vector<std::string>& files, const std::string& htmlPath)
{
    if (htmlPath.empty()) {
        SayOnError("report: --html FILE.html is needed (the page to write)");
        return kExitBadInput;
    }
    const std::string refusal = OutputRefusal(htmlPath);
    if (!refusal.empty()) {
        SayOnError("--html: " + QuotedPath(htmlPath) + " " + refusal);
        return kExitBadInput;
    }
    std::vector<ReportValue> reports;
    std::vector<std::string> names;
    std::string error;
    if (!LoadReports(files, reports, names, error)) {
        SayOnError(error);
        return kExitBadInput;
    }
    for (size_t i = 0; i < reports.size(); ++i) {
        const ReportValue* test = reports[i].Find(field::kTest);
        if (!test || test->kind != ReportValue::Kind::Text) {
            SayOnError(names[i] + ": not a report (no \"test\" name)");
            return kExitBadInput;
        }
        // The page draws a report's figures: one whose figures do not read is refused here.
        ResultRecord record;
        // The record is thrown away: this call matters only for its result and the message left in
        // error.
        if (!PageRecord(reports[i], names[i], record, error)) {
            SayOnError(error);
            return kExitBadInput;
        }
    }
    std::string failure;
    if (!WriteOutputFile(htmlPath, HtmlPage(reports, names), failure)) {
        SayOnError("--html: " + QuotedPath(htmlPath) + " could not be written: " + failure);
        return kExitIncomplete;
    }
    return kExitDone;
}
