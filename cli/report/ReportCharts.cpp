// Each command's chart from its saved report: from the figures where the report holds them.
#include "cli/report/ReportCharts.h"

#include "cli/report/FigureCharts.h"
#include "cli/report/MemberCharts.h"
#include "report/ReportFields.h"
#include "report/ResultReader.h"

// The presence of a format version member decides the path, whatever its value. Without one this
// cannot fail, and a report with no test text leaves record.test as a new record has it.
bool PageRecord(const ReportValue& report, const std::string& name, ResultRecord& record, std::string& error)
{
    if (report.Find(field::kFormatVersion))
        return ReadResult(report, name, record, error);
    // Clears whatever the caller's record held before the fields are set.
    record = ResultRecord();
    record.formatVersion = 1;
    const ReportValue* test = report.Find(field::kTest);
    if (test && test->kind == ReportValue::Kind::Text)
        record.test = test->text;
    // The whole report becomes the detail, so MemberCharts finds the command's members at its top
    // level.
    record.detail = report;
    return true;
}

std::string ReportChartSvg(const ResultRecord& record)
{
    return record.formatVersion >= 2 ? FigureChartSvg(record) : MemberChartSvg(record);
}

// A report that gives no record yields an empty string, and the reason is not passed on; call
// PageRecord first to show it.
std::string ReportChartSvg(const ReportValue& report)
{
    ResultRecord record;
    std::string error;
    return PageRecord(report, "report", record, error) ? ReportChartSvg(record) : "";
}
