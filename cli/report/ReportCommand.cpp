// Reading the reports and writing their page.
#include "cli/report/ReportCommand.h"

#include "cli/CliExit.h"
#include "cli/OutputFile.h"
#include "cli/compare/CompareCommand.h"
#include "cli/report/HtmlPage.h"
#include "cli/text/TerminalText.h"
#include "report/ReportFields.h"

int RunReportCommand(const std::vector<std::string>& files, const std::string& htmlPath)
{
    if (htmlPath.empty()) {
        SayOnError("report: --html FILE.html is needed (the page to write)");
        return kExitBadInput;
    }
    if (!CanWriteFile(htmlPath)) {
        SayOnError("--html: \"" + TerminalText(htmlPath) + "\" cannot be written");
        return kExitBadInput;
    }
    std::vector<JsonValue> reports;
    std::vector<std::string> names;
    std::string error;
    if (!LoadReports(files, reports, names, error)) {
        SayOnError(error);
        return kExitBadInput;
    }
    for (size_t i = 0; i < reports.size(); ++i) {
        const JsonValue* test = reports[i].Find(field::kTest);
        if (!test || test->kind != JsonValue::Kind::String) {
            SayOnError(names[i] + ": not a report (no \"test\" name)");
            return kExitBadInput;
        }
    }
    if (!WriteWholeFile(htmlPath, HtmlPage(reports, names))) {
        SayOnError("--html: \"" + TerminalText(htmlPath) + "\" could not be written");
        return kExitIncomplete;
    }
    return kExitDone;
}
