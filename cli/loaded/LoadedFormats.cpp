// Text, CSV and JSON of the loaded command, built as report values.
#include "cli/loaded/LoadedFormats.h"

#include <cmath>

#include "cli/runs/RunFigures.h"
#include "report/CsvWriter.h"
#include "report/JsonWriter.h"
#include "report/TextWriter.h"

namespace {

using Layout = ReportValue::Layout;
// Decimal places shared by the medians, rates and window times in all three formats; the p10 ..
// p90 texts of the text report pass 1 instead.
const int kDecimals = 3;

// A spread without samples becomes null, so a page size that was not measured cannot be read as a
// latency.
ReportValue NsOrNull(const SampleSpread& spread)
{
    return spread.count == 0 ? ReportValue::Null() : ReportValue::Number(spread.median, kDecimals);
}

// An empty list gives an empty array, not null. The call inside is qualified because
// ReportValue::Whole, which takes one number, shares this function's name.
ReportValue Whole(const std::vector<int>& values)
{
    ReportValue array = ReportValue::Array();
    for (int value : values)
        array.Add(ReportValue::Whole(value));
    return array;
}

// Worked out from which page sizes have samples in the no-load step, not from the request. Samples
// in huge pages alone give "huge", samples in both give "both", and no samples at all fall through
// to "small".
const char* PagesName(const LoadedLatency& loaded)
{
    const bool small = loaded.idle.smallNs.count > 0;
    const bool huge = loaded.idle.hugeNs.count > 0;
    return small && huge ? "both" : huge ? "huge" : "small";
}

// RenderLoadedCsv writes these members by position under its own fixed list of names, so a member
// added, removed or moved here needs the same change there. A step without load has no delay,
// hence the null.
ReportValue RowValue(const LoadedStep& step)
{
    return ReportValue::Object()
        .Add("delay_ns", step.loaded ? ReportValue::Whole(step.delayNs) : ReportValue::Null())
        .Add("bandwidth_mb_s", ReportValue::Number(step.bandwidthMiBs, kDecimals))
        .Add("latency_ns", NsOrNull(step.smallNs))
        .Add("latency_p10_ns", step.smallNs.count ? ReportValue::Number(step.smallNs.p10, kDecimals) : ReportValue::Null())
        .Add("latency_p90_ns", step.smallNs.count ? ReportValue::Number(step.smallNs.p90, kDecimals) : ReportValue::Null())
        .Add("latency_huge_ns", NsOrNull(step.hugeNs))
        .Add("bytes", ReportValue::Whole(static_cast<int64_t>(step.bytesMoved)))
        .Add("window_ms", ReportValue::Number(step.windowMs, kDecimals));
}

// Each run's figures of step 's' (0: no load), after the medians.
void AddStepRuns(ReportValue& value, const LoadedRuns& runs, size_t s, const std::string& prefix = "")
{
    // The prefix keeps the no-load lists apart from those of the rows: LoadedDetail passes "idle_"
    // for step 0, which gives "idle_latency_ns", and leaves it empty for the loaded steps.
    AddRunLists(value, prefix + "latency_ns", runs.latencyNs[s], kDecimals);
    AddRunLists(value, prefix + "latency_huge_ns", runs.hugeNs[s], kDecimals);
    // Step 0 ran without load, so it has no bandwidth to list. The name takes no prefix because
    // the one caller that gives a prefix asks for step 0.
    if (s > 0)
        AddRunLists(value, "bandwidth_mb_s", runs.bandwidthMiBs[s], kDecimals);
}

// The command's own parts of the report, in their order: kernel, load_threads,
// chase_processor, load_processors, chase_kb, load_kb, pages, the no-load figures and their
// runs, rows.
ReportValue LoadedDetail(const LoadedRuns& runs)
{
    const LoadedLatency& loaded = runs.merged;
    ReportValue rows = ReportValue::Array(Layout::Lines);
    for (size_t s = 0; s < loaded.steps.size(); ++s) {
        ReportValue row = RowValue(loaded.steps[s]);
        // The run lists hold the no-load step at index 0, so the loaded step steps[0] has its runs
        // at index 1.
        AddStepRuns(row, runs, s + 1);
        rows.Add(row);
    }
    ReportValue value = ReportValue::Object();
    // The two block sizes are whole units of 1024 bytes, any remainder dropped, while
    // huge_obtained stays in bytes.
    value
        .Add("kernel", ReportValue::Text(loaded.kernel))
        .Add("load_threads", ReportValue::Whole(static_cast<int64_t>(loaded.loadProcessors.size())))
        .Add("chase_processor", ReportValue::Whole(loaded.chaseProcessor))
        .Add("load_processors", Whole(loaded.loadProcessors))
        .Add("chase_kb", ReportValue::Whole(static_cast<int64_t>(loaded.chaseBytes / 1024)))
        .Add("load_kb", ReportValue::Whole(static_cast<int64_t>(loaded.loadBytes / 1024)))
        .Add("pages", ReportValue::Object()
                          .Add("requested", ReportValue::Text(PagesName(loaded)))
                          .Add("huge_obtained", ReportValue::Whole(static_cast<int64_t>(loaded.hugeBytes))))
        .Add("idle_latency_ns", NsOrNull(loaded.idle.smallNs))
        .Add("idle_latency_huge_ns", NsOrNull(loaded.idle.hugeNs));
    // Called between the no-load medians and the rows because the order of the calls sets the
    // order of the members in the report.
    AddStepRuns(value, runs, 0, "idle_");
    return value.Add("rows", rows);
}

}  // namespace

// The complete measurement goes into the detail, built by LoadedDetail; the figures repeat its
// per-run values in a labelled form. They are made from loaded.steps, so the separate no-load
// measurement appears in the detail alone.
ResultRecord LoadedResult(const LoadedRuns& runs)
{
    const LoadedLatency& loaded = runs.merged;
    ResultRecord record;
    record.test = "loaded";
    record.parameters = ReportValue::Object()
                            .Add("kernel", ReportValue::Text(loaded.kernel))
                            .Add("load_threads", ReportValue::Whole(static_cast<int64_t>(
                                                     loaded.loadProcessors.size())))
                            .Add("pages", ReportValue::Text(PagesName(loaded)));
    record.runs = runs.runs;
    record.warnings = loaded.warnings;
    record.detail = LoadedDetail(runs);
    const size_t count = static_cast<size_t>(runs.runs);
    for (size_t s = 0; s < loaded.steps.size(); ++s) {
        const LoadedStep& step = loaded.steps[s];
        // A step without load is labelled with the text "idle" rather than a number, which keeps
        // it distinct from a loaded step whose delay is 0.
        const std::vector<FigureLabel> labels = {
            step.loaded ? FigureLabel::Whole("delay_ns", step.delayNs)
                        : FigureLabel::Text("delay_ns", "idle")};
        // Run lists count the no-load step first.
        record.figures.push_back(LatencyFigure("latency", labels, kDecimals, PaddedRuns(runs.latencyNs[s + 1], count)));
        // Without samples in huge pages the figure is left out altogether instead of being added
        // with nothing in it.
        if (step.hugeNs.count > 0)
            record.figures.push_back(
                LatencyFigure("latency_huge", labels, kDecimals, PaddedRuns(runs.hugeNs[s + 1], count)));
        // A run whose load moved nothing in the window measured no rate: missing, as a rate
        // of 0 is nowhere a figure.
        RunValues rates = PaddedRuns(runs.bandwidthMiBs[s + 1], count);
        // The negated test also catches NaN, which compares false with everything: rates of 5120,
        // 0 and NaN become 5120, NaN and NaN. The change is made to a local copy, so the lists in
        // 'runs' keep their zeros for the detail.
        for (double& rate : rates)
            if (!(rate > 0))
                rate = std::nan("");
        record.figures.push_back(RateFigure("load_rate", labels, kDecimals, rates));
    }
    return record;
}

std::string RenderLoadedText(const LoadedRuns& runs)
{
    const LoadedLatency& loaded = runs.merged;
    const bool several = runs.runs > 1;
    std::string processors;
    // Joins the numbers with commas and no spaces: processors 2, 3 and 5 give "2,3,5".
    for (int p : loaded.loadProcessors)
        processors += (processors.empty() ? "" : ",") + std::to_string(p);
    // The shifts by 20 give whole units of 2^20 bytes and drop the rest: 67108864 bytes print as
    // 64, and a block below 1048576 bytes prints as 0.
    std::string out = "test: loaded (chase on processor " + std::to_string(loaded.chaseProcessor) + ", " +
                      std::to_string(loaded.chaseBytes >> 20) + " MB block; load: " + loaded.kernel + " on processor" +
                      (loaded.loadProcessors.size() > 1 ? "s " : " ") + processors + ", " +
                      std::to_string(loaded.loadBytes >> 20) + " MB a thread)" +
                      (several ? ", " + std::to_string(runs.runs) + " runs, their medians" : std::string()) + "\n";
    // The no-load step decides which page sizes the whole text shows. The same two flags choose
    // the header cells and the row cells below, so each row has the cells its header announces.
    const bool small = loaded.idle.smallNs.count > 0;
    const bool huge = loaded.idle.hugeNs.count > 0;
    // With both page sizes the line reads like "no load: latency 80.125 ns, 70.125 ns in huge
    // pages"; with one of them the comma goes too.
    out += "no load: latency " +
           (small ? TextValue(ReportValue::Number(loaded.idle.smallNs.median, kDecimals)) + " ns" : std::string()) +
           (small && huge ? ", " : "") +
           (huge ? TextValue(ReportValue::Number(loaded.idle.hugeNs.median, kDecimals)) + " ns in huge pages"
                 : std::string()) +
           "\n";

    TextTable table;
    // Columns, header cells and row cells are pushed in three places and must keep the same order
    // under the same conditions. One run in small pages gives 4 columns; several runs in both page
    // sizes give 2 + 3 + 1 = 6.
    table.columns = {{TextColumn::Align::Right, 12, false}, {TextColumn::Align::Right, 18, false}};
    std::vector<ReportValue> header = {ReportValue::Text("delay (ns)"), ReportValue::Text("bandwidth (MB/s)")};
    if (small) {
        table.columns.push_back({TextColumn::Align::Right, 14, false});
        table.columns.push_back({TextColumn::Align::Right, 20, false});
        header.push_back(ReportValue::Text("latency (ns)"));
        header.push_back(ReportValue::Text("p10 .. p90 (ns)"));
        if (several) {
            table.columns.push_back({TextColumn::Align::Right, 22, false});
            header.push_back(ReportValue::Text("runs: p10 .. p90 (ns)"));
        }
    }
    if (huge) {
        table.columns.push_back({TextColumn::Align::Right, 14, false});
        header.push_back(ReportValue::Text("huge (ns)"));
    }
    // The header is an ordinary first row of the table, so it must go in before the steps.
    table.rows.push_back(header);
    for (size_t s = 0; s < loaded.steps.size(); ++s) {
        const LoadedStep& step = loaded.steps[s];
        std::vector<ReportValue> row = {ReportValue::Whole(step.delayNs),
                                        ReportValue::Number(step.bandwidthMiBs, kDecimals)};
        if (small) {
            row.push_back(ReportValue::Number(step.smallNs.median, kDecimals));
            // This spread is of the samples within a run, taken from the merged p10 and p90. The
            // column after it, present with several runs, shows instead how far the runs differ
            // from each other.
            row.push_back(ReportValue::Text(TextValue(ReportValue::Number(step.smallNs.p10, 1)) + " .. " +
                                            TextValue(ReportValue::Number(step.smallNs.p90, 1))));
            // The index is s + 1 because the no-load step comes first in the run lists.
            if (several)
                row.push_back(ReportValue::Text(RunSpreadText(runs.latencyNs[s + 1], 1)));
        }
        if (huge)
            row.push_back(ReportValue::Number(step.hugeNs.median, kDecimals));
        table.rows.push_back(row);
    }
    out += "\n" + WriteTextTable(table);
    out += "\nbandwidth: bytes the load kernel moved in all load threads (MB = 2^20 bytes) over the\n"
           "chase's rounds; latency: median ns per load of one random chain.\n";
    return out;
}

std::string RenderLoadedText(const LoadedLatency& loaded)
{
    // Merging a list of one gives a run count of 1, so the text leaves out the column of the runs'
    // spread and the mention of medians.
    return RenderLoadedText(MergeLoadedRuns({loaded}));
}

std::string RenderLoadedCsv(const LoadedRuns& runs)
{
    const LoadedLatency& loaded = runs.merged;
    CsvTable table;
    // These names must stand in the order in which RowValue adds its members, since the cells
    // below are matched to them by position alone.
    for (const char* name : {"delay_ns", "bandwidth_mb_s", "latency_ns", "latency_p10_ns", "latency_p90_ns",
                             "latency_huge_ns", "bytes", "window_ms"})
        table.AddColumn(name);
    // Adds the headings for the cells that RunFigureCells supplies at the end of each row, so the
    // two have to stay together.
    AddRunFigureColumns(table, "latency_ns", runs.runs);
    // With the no-load step put in front, position s here is also position s in the run lists, and
    // the + 1 used by the other formats is not needed. The pointers refer into 'runs', which
    // outlives the list.
    std::vector<const LoadedStep*> steps = {&loaded.idle};
    for (const LoadedStep& step : loaded.steps)
        steps.push_back(&step);
    for (size_t s = 0; s < steps.size(); ++s) {
        std::vector<ReportValue> row;
        // Takes the values and drops the member names; an unmeasured latency arrives as a null
        // cell, so the later cells keep their columns.
        for (const auto& member : RowValue(*steps[s]).members)
            row.push_back(member.second);
        const std::vector<ReportValue> perRun = RunFigureCells(runs.latencyNs[s], kDecimals);
        row.insert(row.end(), perRun.begin(), perRun.end());
        table.rows.push_back(row);
    }
    return WriteCsv(table);
}

std::string RenderLoadedCsv(const LoadedLatency& loaded)
{
    // Goes through the merge as well, so a single run and repeated runs share one way of writing
    // rows.
    return RenderLoadedCsv(MergeLoadedRuns({loaded}));
}
