// The runs of one figure in JSON, CSV and text, summarised by the one percentile rule.
#include "cli/runs/RunFigures.h"

#include <algorithm>
#include <limits>

#include "cli/ConsoleStreams.h"
#include "engine/statistics/SampleSummary.h"
#include "report/TextWriter.h"

namespace {

// Marks a run that did not measure a figure. It keeps the run's place in the list, so positions
// still correspond to run numbers.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

void AddRunFigure(ReportValue& object, const std::string& name, const RunValues& runs, int decimals)
{
    object.Add(name, ReportValue::Number(MedianOf(runs), decimals));
    AddRunLists(object, name, runs, decimals);
}

void AddRunLists(ReportValue& object, const std::string& name, const RunValues& runs, int decimals)
{
    const SampleSummary summary = Summarize(runs);
    object.Add(name + "_runs", ReportValue::Numbers(runs, decimals))
        .Add(name + "_runs_p10", ReportValue::Number(summary.p10, decimals))
        .Add(name + "_runs_p90", ReportValue::Number(summary.p90, decimals));
}

// Only the columns beyond the median are added here; the caller supplies the median's own column
// and cell. 'runs' must equal the length of the list given to RunFigureCells: 3 runs make 5
// columns and 5 cells.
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

void AddEachOnce(std::vector<std::string>& into, const std::vector<std::string>& lines)
{
    // The search covers what this loop has already added, so a line repeated within 'lines' is
    // also taken once. The first occurrence sets the order.
    for (const std::string& line : lines)
        if (std::find(into.begin(), into.end(), line) == into.end())
            into.push_back(line);
}

// The merged median is taken over everything in 'medians', so the caller has to pass that list
// empty, or older values would count too.
SampleSpread MergedSpread(const std::vector<const SampleSpread*>& spreads, RunValues& medians)
{
    RunValues p10, p90;
    SampleSpread merged;
    for (const SampleSpread* spread : spreads) {
        const bool measured = spread && spread->count > 0;
        medians.push_back(measured ? spread->median : kNaN);
        p10.push_back(measured ? spread->p10 : kNaN);
        p90.push_back(measured ? spread->p90 : kNaN);
        if (measured)
            merged.count = std::max(merged.count, spread->count);
    }
    // Returns before any median is taken, as the three lists then hold nothing but NaN. 'medians'
    // still has one entry per run.
    if (merged.count == 0)
        return merged;
    // The three medians are taken separately, so they can stem from different runs: run medians of
    // 90, 110 and 100 give 100, while the p10 may be that of the first run.
    merged.median = MedianOf(medians);
    merged.p10 = MedianOf(p10);
    merged.p90 = MedianOf(p90);
    return merged;
}

std::function<void(int run, int runs)> SayRunStarting(const std::string& command)
{
    // Captures the command by value, because the returned function can be called after the
    // argument is gone.
    return [command](int run, int runs) {
        if (runs > 1)
            WriteUtf8(StdStream::Error, RunPrefix(run, runs) + command + "\n");
    };
}

std::string RunPrefix(int run, int runs)
{
    if (runs < 2)
        return "";
    return "[run " + std::to_string(run + 1) + "/" + std::to_string(runs) + "] ";
}
