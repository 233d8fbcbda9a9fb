// The runs of one figure in JSON, CSV and text, summarised by the one percentile rule.
#include "cli/runs/RunFigures.h"

#include "engine/statistics/SampleSummary.h"
#include "report/TextWriter.h"

void AddRunFigure(ReportValue& object, const std::string& name, const RunValues& runs, int decimals)
{
    const SampleSummary summary = Summarize(runs);
    object.Add(name, ReportValue::Number(summary.median, decimals))
        .Add(name + "_runs", ReportValue::Numbers(runs, decimals))
        .Add(name + "_runs_p10", ReportValue::Number(summary.p10, decimals))
        .Add(name + "_runs_p90", ReportValue::Number(summary.p90, decimals));
}

void AddRunFigureColumns(CsvTable& table, const std::string& name, int runs)
{
    table.AddColumn(name + "_runs_p10");
    table.AddColumn(name + "_runs_p90");
    table.AddNumberedColumns(name, runs);
}

std::vector<ReportValue> RunFigureCells(const RunValues& runs, int decimals)
{
    const SampleSummary summary = Summarize(runs);
    std::vector<ReportValue> cells = {ReportValue::Number(summary.p10, decimals),
                                      ReportValue::Number(summary.p90, decimals)};
    for (double value : runs)
        cells.push_back(ReportValue::Number(value, decimals));
    return cells;
}

std::string RunSpreadText(const RunValues& runs, int decimals)
{
    const SampleSummary summary = Summarize(runs);
    return TextValue(ReportValue::Number(summary.p10, decimals)) + " .. " +
           TextValue(ReportValue::Number(summary.p90, decimals));
}

std::string RunPrefix(int run, int runs)
{
    if (runs < 2)
        return "";
    return "[run " + std::to_string(run + 1) + "/" + std::to_string(runs) + "] ";
}
