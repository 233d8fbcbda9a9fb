// Each command's chart from its saved report: from the figures where the report holds them.
#include "cli/report/ReportCharts.h"

#include "cli/report/FigureCharts.h"
#include "cli/report/MemberCharts.h"
#include "report/ReportFields.h"
#include "report/ResultReader.h"

bool PageRecord(const JsonValue& report, const std::string& name, ResultRecord& record, std::string& error)
{
    if (report.Find(field::kFormatVersion))
        return ReadResult(report, name, record, error);
    record = ResultRecord();
    record.formatVersion = 1;
    const JsonValue* test = report.Find(field::kTest);
    if (test && test->kind == JsonValue::Kind::String)
        record.test = test->text;
    record.detail = JsonAsReportValue(report, false);
    return true;
}

std::string ReportChartSvg(const ResultRecord& record)
{
    return record.formatVersion >= 2 ? FigureChartSvg(record) : MemberChartSvg(record);
}

std::string ReportChartSvg(const JsonValue& report)
{
    ResultRecord record;
    std::string error;
    return PageRecord(report, "report", record, error) ? ReportChartSvg(record) : "";
}
