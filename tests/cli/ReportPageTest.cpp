// The report page's per-report parts: each command's chart made from its saved JSON, and the
// values of a report as tables and lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/bandwidth/BandwidthChart.h"
#include "cli/bandwidth/BandwidthFormats.h"
#include "cli/c2c/C2cChart.h"
#include "cli/c2c/C2cFormats.h"
#include "cli/c2c/C2cSummary.h"
#include "cli/latency/LatencyChart.h"
#include "cli/latency/LatencyFormats.h"
#include "cli/loaded/LoadedChart.h"
#include "cli/loaded/LoadedFormats.h"
#include "cli/numa/NumaChart.h"
#include "cli/numa/NumaFormats.h"
#include "cli/report/HtmlParts.h"
#include "cli/report/ReportCharts.h"
#include "cli/report/ReportSections.h"
#include "report/JsonReader.h"
#include "report/ResultJson.h"
#include "report/ReportValue.h"

namespace {

// Checks that the charts and tables made from a saved JSON report agree with what each command
// draws from its own run. Small fixed runs are built, written as JSON and read back, and the two
// SVG texts are compared for equality. Other tests alter the report that was read back, so that
// its figures and its other members disagree, which shows the source the page draws from. The rest
// start from hand-written JSON: incomplete reports, values that cannot make a chart, large
// matrices, nested values and text that needs escaping.
ReportValue Read(const std::string& text)
{
    ReportValue value;
    std::string error;
    // A parse error fails the test but does not stop it, since an ASSERT cannot be used in a
    // function that returns a value. The caller goes on with whatever was read.
    EXPECT_TRUE(ReadJson(text, value, error)) << error << "\n" << text;
    return value;
}

// What the command writes with --format json, read back as the page reads it.
ReportValue Saved(const ResultRecord& record)
{
    return Read(RenderResultJson(record));
}

SampleSpread Spread(double median)
{
    // Spread(40.5) holds 40.5, 39.5, 41.5 and 5, so a neighbour drawn in place of the median would
    // show.
    return {median, median - 1, median + 1, 5};
}

// Figures of one decimal at most: the report keeps them exactly, so the chart drawn from the
// report must be the chart drawn from the run.
CoreToCoreMatrix ThreeProcessors()
{
    CoreToCoreMatrix matrix;
    matrix.measured = true;
    // The processor numbers have gaps, so an index used in place of a number shows: index 2 is
    // processor 5.
    matrix.processors = {0, 2, 5};
    matrix.cells.assign(3, std::vector<CoreToCoreLatency>(3));
    for (size_t from = 0; from < 3; ++from)
        for (size_t to = 0; to < 3; ++to) {
            CoreToCoreLatency& cell = matrix.cells[from][to];
            // The diagonal and processor 5 to 0 are unmeasured. Their spreads are filled in all
            // the same, so only this flag tells them apart.
            cell.measured = from != to && !(from == 2 && to == 0);  // and one pair not measured
            // Each pair has its own figure, so swapped rows and columns would show: index 0 to 2
            // is 42.5 and 2 to 0 is 60.5.
            cell.casNs = Spread(40.5 + 10 * from + to);
            cell.storeNs = Spread(90.5 + 20 * to);  // not the cas figures: a swap would show
        }
    return matrix;
}

NumaMatrix TwoNodes()
{
    NumaMatrix matrix;
    matrix.measured = true;
    matrix.plan.nodes = {0, 3};
    matrix.plan.processors = {{0, 1}, {2, 3}};
    // Rows are the processors' node and columns the memory's, so cells[1][0] is node 3 reading
    // node 0's memory at 9000.5. Off the diagonal the two flags differ, each of them set in one
    // cell and clear in the other.
    matrix.cells = {{{100.5, 40000.5, true, true}, {150.5, 10000.5, true, false}},
                    {{160.5, 9000.5, false, true}, {110.5, 38000.5, true, true}}};
    return matrix;
}

LoadedLatency LoadCurve(bool huge)
{
    LoadedLatency loaded;
    loaded.measured = true;
    loaded.kernel = "read-256";
    loaded.chaseProcessor = 0;
    loaded.loadProcessors = {1, 2, 3};
    loaded.idle.loaded = false;
    loaded.idle.smallNs = Spread(90.5);
    // Without huge pages hugeNs keeps its default here and in the steps, which gives the chart
    // with small pages only.
    if (huge)
        loaded.idle.hugeNs = Spread(80.5);
    // Bandwidth falls as the delay grows, and so does the latency below: 200.5, 160.5 and 120.5
    // for small pages.
    const double bandwidths[] = {50000.25, 30000.5, 8000.75};
    const uint32_t delays[] = {0, 1000, 20000};
    for (int i = 0; i < 3; ++i) {
        LoadedStep step;
        step.delayNs = delays[i];
        step.bandwidthMiBs = bandwidths[i];
        step.smallNs = Spread(200.5 - 40 * i);
        if (huge)
            step.hugeNs = Spread(180.5 - 40 * i);
        loaded.steps.push_back(step);
    }
    return loaded;
}

LatencySweep TwoSizes()
{
    LatencySweep sweep;
    sweep.pagesRequested = "both";
    sweep.hugeObtained = true;
    // The nesting fixes the row order: small pages before huge, then size, then chains, 12 rows in
    // all. A later test changes rows[1] and relies on its being 64 KB, small pages, 2 chains.
    for (bool huge : {false, true})
        for (uint32_t size : {64u, 262144u})
            for (int chains : {1, 2, 4}) {
                LatencyRow row;
                row.sizeKB = size;
                row.hugePages = huge;
                row.hugeKB = huge ? size : 0;
                row.chains = chains;
                // Small pages cost 5 ns more and the rest is shared between the chains: 64 KB on
                // small pages with 2 chains is 1.5 / 2 + 5 = 5.75.
                row.nsPerLoad = (size > 1024 ? 90.5 : 1.5) / chains + (huge ? 0 : 5);
                row.missesInFlight = chains;
                row.loadsPerRound = 1000;
                sweep.rows.push_back(row);
            }
    return sweep;
}

// Rates of whole MiB/s: one pass of 'mib' MiB in one second.
BandwidthSample Sample(const char* kernel, const char* place, uint64_t kb, int threads, double mib)
{
    BandwidthSample s;
    s.kernel = kernel;
    s.place = place;
    s.workingSetBytes = kb * 1024;
    // The working set is split evenly between the threads, which must not be 0: 262144 KB over 2
    // threads is 134217728 bytes each.
    s.blockBytes = static_cast<size_t>(s.workingSetBytes / threads);
    s.threads = threads;
    s.kernelBytesPerPass = mib * 1048576;
    // Twice the kernel's bytes, so a rate taken from the bus figure by mistake would come out
    // doubled.
    s.busBytesPerPass = 2 * s.kernelBytesPerPass;
    s.passes = {1};
    // One pass in 1000000000 ns makes the rate equal to 'mib', as kernelBytesPerPass is that many
    // times 1048576.
    s.ns = s.spanNs = {1000000000};
    s.skewNs = {0};
    s.measured = true;
    return s;
}

// The order of the results matters: a later test replaces results[3], the memory read with 2
// threads.
BandwidthReport Survey()
{
    BandwidthReport report;
    // Both kernels at L1; in memory the most threads count; a size asked for is its own group.
    report.survey.results = {Sample("read-64", "L1", 32, 1, 900), Sample("copy-64", "L1", 32, 1, 600),
                             Sample("read-64", "memory", 262144, 1, 100), Sample("read-64", "memory", 262144, 2, 180),
                             Sample("copy-64", "", 64, 1, 450)};
    return report;
}

TEST(ReportChartTest, EachChartFromTheReportIsTheChartItsCommandDraws)
{
    const CoreToCoreMatrix c2c = ThreeProcessors();
    // The result needs a summary, but the chart is drawn from the matrix alone, so an unknown
    // shared level and an empty topology will do.
    const C2cSummary summary = SummariseC2c(c2c, [](int, int) { return SharedLevel::Unknown; }, MachineTopology());
    const NumaMatrix numa = TwoNodes();
    // The node numbers and processors repeat those of TwoNodes; the two must stay in step.
    const std::vector<TopologyNode> nodes = {{0, {0, 1}, 1 << 30}, {3, {2, 3}, 1 << 30}};
    const LatencySweep sweep = TwoSizes();
    struct Case
    {
        const char* what;
        ReportValue report;
        std::string drawn;  // by the command, from its run
    };
    // The result functions for c2c, loaded and latency take merged runs, so a single run is merged
    // on its own first. The width and height must be those the report page uses, or the SVG texts
    // differ even when the figures agree.
    const Case cases[] = {
        {"c2c", Saved(C2cResult(MergeC2cRuns({c2c}), summary, MachineTopology())), C2cChartSvg(c2c, kHeatMapsWidth, kHeatMapsHeight)},
        {"numa", Saved(NumaResult(numa, nodes)), NumaChartSvg(numa, kHeatMapsWidth, kHeatMapsHeight)},
        {"loaded, small pages", Saved(LoadedResult(MergeLoadedRuns({LoadCurve(false)}))),
         LoadedChartSvg(LoadCurve(false), kReportChartWidth, kReportChartHeight)},
        {"loaded, both page sizes", Saved(LoadedResult(MergeLoadedRuns({LoadCurve(true)}))),
         LoadedChartSvg(LoadCurve(true), kReportChartWidth, kReportChartHeight)},
        {"bandwidth", Saved(BandwidthResult(Survey())),
         BandwidthChartSvg(Survey().survey.results, kReportChartWidth, kReportChartHeight)},
        {"latency", Saved(LatencyResult(MergeLatencyRuns({sweep}), {64, 262144}, {1, 2, 4})),
         LatencyChartSvg(LayOutLatencyChart(LatencyChartSeriesOf(sweep), kReportChartWidth, kReportChartHeight))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReportChartSvg(c.report), c.drawn);
    }
}

// Where 'part' is in the page, or a failure naming it.
::testing::AssertionResult Holds(const std::string& html, const std::string& part)
{
    if (html.find(part) != std::string::npos)
        return ::testing::AssertionSuccess();
    // The whole page goes into the message, so a failed search can be read without running the
    // test again.
    return ::testing::AssertionFailure() << "no " << part << " in\n" << html;
}

// Whether the labels of a figure are the ones written as JSON in 'wanted'.
bool LabelsAre(const ReportValue& labels, const ReportValue& wanted)
{
    // With equal counts, finding each wanted label is enough to rule out an extra one, and the
    // order of the labels does not matter.
    if (labels.members.size() != wanted.members.size())
        return false;
    for (const auto& member : wanted.members) {
        const ReportValue* label = labels.Find(member.first);
        // The kind is compared as well as the contents. Number and text are both checked, so one
        // test serves {"from":0} and {"pages":"small"}.
        if (!label || label->kind != member.second.kind || label->number != member.second.number ||
            label->text != member.second.text)
            return false;
    }
    return true;
}

// The report with one figure's runs replaced by a single 'value', its stated median and the
// command's own members left as written: the two then disagree.
ReportValue Planted(ReportValue report, const char* name, const char* labels, double value)
{
    const ReportValue wanted = Read(labels);
    // Find gives a pointer to const, but it points into this function's own copy of the report,
    // which is not const. Writing through it is therefore allowed and leaves the caller's report
    // as it was.
    ReportValue* figures = const_cast<ReportValue*>(report.Find("figures"));
    if (!figures) {
        ADD_FAILURE() << "no figures";
        return report;
    }
    size_t planted = 0;
    for (ReportValue& figure : figures->items) {
        const ReportValue* own = figure.Find("name");
        const ReportValue* where = figure.Find("labels");
        // The pointers are tested before they are used, so a figure without a name or labels is
        // passed over.
        if (!own || own->text != name || !where || !LabelsAre(*where, wanted))
            continue;
        ReportValue* runs = const_cast<ReportValue*>(figure.Find("runs"));
        ReportValue run;
        run.kind = ReportValue::Kind::Number;
        run.number = value;
        runs->items = {run};
        ++planted;
    }
    // None means the name or labels no longer match what the command writes; more than one means
    // they do not single out a figure. Either way the comparisons that follow would prove nothing.
    EXPECT_EQ(planted, 1u) << name << labels;
    return report;
}

// The report as a program without "figures" wrote it.
ReportValue FormatOne(ReportValue report)
{
    std::vector<std::pair<std::string, ReportValue>> kept;
    // The kept members stay in their written order, and the version goes together with the
    // figures.
    for (const auto& member : report.members)
        if (member.first != "figures" && member.first != "format_version")
            kept.push_back(member);
    report.members = kept;
    return report;
}

// The order of the steps matters. Each run is saved and drawn first and only then changed, so the
// saved report and the first chart hold the old figure, while the chart drawn in the table of
// cases holds the new one.
TEST(ReportChartTest, TheChartShowsTheFiguresWhereTheCommandsMembersDisagree)
{
    CoreToCoreMatrix c2c = ThreeProcessors();
    const C2cSummary summary = SummariseC2c(c2c, [](int, int) { return SharedLevel::Unknown; }, MachineTopology());
    const ReportValue c2cReport = Saved(C2cResult(MergeC2cRuns({c2c}), summary, MachineTopology()));
    const std::string c2cDrawn = C2cChartSvg(c2c, kHeatMapsWidth, kHeatMapsHeight);
    // This pair was 42.5, a value no other measured pair has, so its absence from the table can be
    // checked below.
    c2c.cells[0][2].casNs = Spread(77.5);  // from processor 0 to 5

    NumaMatrix numa = TwoNodes();
    const std::vector<TopologyNode> nodes = {{0, {0, 1}, 1 << 30}, {3, {2, 3}, 1 << 30}};
    const ReportValue numaReport = Saved(NumaResult(numa, nodes));
    const std::string numaDrawn = NumaChartSvg(numa, kHeatMapsWidth, kHeatMapsHeight);
    numa.cells[1][0].readMiBs = 12345.5;  // node 3's processors reading node 0's memory

    LatencySweep sweep = TwoSizes();
    const ReportValue latencyReport = Saved(LatencyResult(MergeLatencyRuns({sweep}), {64, 262144}, {1, 2, 4}));
    const std::string latencyDrawn =
        LatencyChartSvg(LayOutLatencyChart(LatencyChartSeriesOf(sweep), kReportChartWidth, kReportChartHeight));
    sweep.rows[1].nsPerLoad = 3.25;  // 64 KB, small pages, 2 chains

    LoadedLatency loaded = LoadCurve(false);
    const ReportValue loadedReport = Saved(LoadedResult(MergeLoadedRuns({loaded})));
    const std::string loadedDrawn = LoadedChartSvg(loaded, kReportChartWidth, kReportChartHeight);
    // The loaded chart has two quantities, so one of each is changed: the rate of the 1000 ns step
    // from 30000.5, and the latency of the 20000 ns step from 120.5.
    loaded.steps[1].bandwidthMiBs = 41000.25;
    loaded.steps[2].smallNs = Spread(300.5);

    BandwidthReport survey = Survey();
    const ReportValue bandwidthReport = Saved(BandwidthResult(survey));
    const std::string bandwidthDrawn = BandwidthChartSvg(survey.survey.results, kReportChartWidth, kReportChartHeight);
    // The same measurement at 250 MiB/s in place of 180, with its kernel, place, size and threads
    // unchanged so that it stays in the same group of the chart.
    survey.survey.results[3] = Sample("read-64", "memory", 262144, 2, 250);

    struct Case
    {
        const char* what;
        ReportValue saved;
        std::string drawn;    // by the command from its run, as the report's members hold it
        ReportValue planted;    // the figures changed
        std::string changed;  // by the command from a run that measured the planted figures
        const char* table;    // the member whose table states the planted figure
        const char* plantedCell, *writtenCell;
    };
    // The labels are written as JSON and must name exactly one figure. For c2c they hold processor
    // numbers, so "to":5 is column 2 of the matrix.
    const Case cases[] = {
        {"c2c", c2cReport, c2cDrawn, Planted(c2cReport, "latency", R"({"from":0,"to":5})", 77.5),
         C2cChartSvg(c2c, kHeatMapsWidth, kHeatMapsHeight), "matrix_ns", "77.5", "42.5"},
        {"numa", numaReport, numaDrawn,
         Planted(numaReport, "read_rate", R"({"cpu_node":3,"memory_node":0})", 12345.5),
         NumaChartSvg(numa, kHeatMapsWidth, kHeatMapsHeight), "bandwidth_mib_s", "12345.5", "9000.5"},
        {"latency", latencyReport, latencyDrawn,
         Planted(latencyReport, "latency", R"({"size_kb":64,"pages":"small","chains":2})", 3.25),
         LatencyChartSvg(LayOutLatencyChart(LatencyChartSeriesOf(sweep), kReportChartWidth, kReportChartHeight)),
         "rows", "3.25", "5.75"},
        {"loaded", loadedReport, loadedDrawn,
         Planted(Planted(loadedReport, "load_rate", R"({"delay_ns":1000})", 41000.25), "latency",
                 R"({"delay_ns":20000})", 300.5),
         LoadedChartSvg(loaded, kReportChartWidth, kReportChartHeight), "rows", "41000.25", "30000.5"},
        {"bandwidth", bandwidthReport, bandwidthDrawn,
         Planted(bandwidthReport, "rate", R"({"kernel":"read-64","place":"memory","size_kb":262144,"threads":2})", 250),
         BandwidthChartSvg(survey.survey.results, kReportChartWidth, kReportChartHeight), "results", "250", "180"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // If the two charts were equal, the next check would pass whichever source the page had
        // used.
        ASSERT_NE(c.changed, c.drawn) << "the planted figure must show in the chart";
        EXPECT_EQ(ReportChartSvg(c.planted), c.changed);
        // On the page too, the chart is the figures' one.
        const std::string section = ReportSection(c.planted, "r.json", 1);
        EXPECT_NE(section.find(InlineSvg(c.changed)), std::string::npos);
        // The old chart must be gone, not merely joined by the new one.
        EXPECT_EQ(section.find(InlineSvg(c.drawn)), std::string::npos);
        // and so is the table of the member that states the figure, its median and its runs.
        const std::string heading = std::string("<h3>") + c.table + "</h3>";
        const size_t start = section.find(heading);
        ASSERT_NE(start, std::string::npos) << heading;
        // The table's part runs to the next heading; searching from start + 1 avoids finding its
        // own. For the last heading find gives npos, and substr then stops at the end of the
        // section.
        const std::string table = section.substr(start, section.find("<h3>", start + 1) - start);
        // The tags are part of the search, so 250 cannot match inside a longer number.
        EXPECT_TRUE(Holds(table, std::string("<td>") + c.plantedCell + "</td>"));
        EXPECT_FALSE(Holds(table, std::string("<td>") + c.writtenCell + "</td>"));
        // A report of the format before "figures" draws what its members hold.
        EXPECT_EQ(ReportChartSvg(FormatOne(c.planted)), c.drawn);
    }
}

TEST(ReportChartTest, ReportsWithoutARunDrawTheirChartsParts)
{
    struct Case
    {
        const char* report;
        std::vector<const char*> parts;  // ids and texts of the chart
    };
    // The cache case covers the choice of figure: precise_median 120 wins over median 100, the
    // second stage has only its median 90, and null leaves "no figure". A sweep without parameters
    // takes its block size from the caption. The scan's points are given largest first. A
    // bandwidth result with a null place is grouped by its size, so 4096 KB becomes the second
    // group, bar-1-0.
    const Case cases[] = {
        {R"({"test":"cache","measurements":[{"caption":"a","median":100,"precise_median":120},
            {"caption":"b","median":90},{"caption":"c","median":null}]})",
         {"id=\"bar-1\"", "id=\"bar-2\"", "L1 stage &quot;a&quot;: 120.0 MB/s", "L2 stage &quot;b&quot;: 90.00 MB/s",
          "main-memory stage &quot;c&quot;: no figure"}},
        {R"({"test":"sweep","measurements":[{"caption":"16 MB, 3 ms","precise_median":5000}]})",
         {"id=\"bar-1\"", "16 MB block"}},
        {R"({"test":"width","measurements":[{"caption":"8 bites","precise_median":5000}]})",
         {"id=\"bar-1\"", "8-bit transfer"}},
        {R"({"test":"scan","points":[{"size_kb":64,"copy_mb_s":9000,"latency_ns":4,"latency_huge_ns":3},
            {"size_kb":8,"copy_mb_s":20000,"latency_ns":1,"latency_huge_ns":1}],
            "levels":[{"level":1,"measured_kb":32,"reported_kb":48}]})",
         {"id=\"copy-line\"", "id=\"latency-line\"", "id=\"latency-huge-line\""}},
        {R"({"test":"bandwidth","results":[{"kernel":"read-64","place":"L1","size_kb":32,"threads":1,"mb_s":900},
            {"kernel":"copy-64","place":"L1","size_kb":32,"threads":1,"mb_s":600},
            {"kernel":"read-64","place":null,"size_kb":4096,"threads":2,"mb_s":300}]})",
         {"id=\"bar-0-0\"", "id=\"bar-0-1\"", "id=\"bar-1-0\"", ">L1<", ">4096 KB<"}},
        // texts of a report reach the chart escaped
        {R"({"test":"bandwidth","results":[{"kernel":"<k&>","place":"<p>","size_kb":32,"threads":1,"mb_s":900}]})",
         {">&lt;k&amp;&gt;<", ">&lt;p&gt;<"}},
        {R"({"test":"loaded","kernel":"<k>","load_processors":[1],"idle_latency_ns":90,
            "rows":[{"delay_ns":0,"bandwidth_mb_s":5000,"latency_ns":120}]})",
         {"id=\"curve-small\"", "id=\"idle-small\"", "loaded latency: &lt;k&gt; in 1 thread(s)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        const std::string svg = ReportChartSvg(Read(c.report));
        for (const char* part : c.parts)
            EXPECT_NE(svg.find(part), std::string::npos) << part << "\n" << svg;
        // Two of the kernels are named with a leading "<k", which must not reach any chart
        // unescaped.
        EXPECT_EQ(svg.find("<k"), std::string::npos);
    }
}

TEST(ReportChartTest, FiguresThatDoNotMakeTheChartMakeNone)
{
    // Lists the processors 0 to 299.
    std::string manyProcessors = R"({"test":"c2c","processors":[0)";
    for (int p = 1; p < 300; ++p)
        manyProcessors += "," + std::to_string(p);
    manyProcessors += R"(],"matrix_ns":[],"handover_ns":[]})";
    // Each report lacks something its chart needs or holds a value it cannot use: three processors
    // for a 2 by 2 matrix, a short row, a negative processor, no handover matrix, no nodes, no
    // rows, no idle latency, 0 chains, half a kilobyte, or 1e20 KB, which is more than 64 bits can
    // count. The last three have no measurements, a test without a chart and no test name. An
    // empty string is expected, not a partial chart.
    const char* const cases[] = {
        R"({"test":"c2c","processors":[0,1,2],"matrix_ns":[[null,1],[1,null]],"handover_ns":[[null,1],[1,null]]})",
        R"({"test":"c2c","processors":[0,1],"matrix_ns":[[null,1],[1]],"handover_ns":[[null,1],[1,null]]})",
        R"({"test":"c2c","processors":[0,-1],"matrix_ns":[[null,1],[1,null]],"handover_ns":[[null,1],[1,null]]})",
        R"({"test":"c2c","processors":[0,1],"matrix_ns":[[null,1],[1,null]]})",
        R"({"test":"numa","latency_ns":[[1]],"bandwidth_mib_s":[[1]]})",
        R"({"test":"loaded","rows":[]})",
        R"({"test":"loaded","rows":[{"delay_ns":0,"bandwidth_mb_s":5,"latency_ns":9}],"idle_latency_ns":null})",
        R"({"test":"latency","rows":[{"size_kb":64,"chains":0,"ns_per_load":1}]})",
        R"({"test":"scan","points":[{"size_kb":0.5,"copy_mb_s":1,"latency_ns":1}]})",
        R"({"test":"bandwidth","results":[{"kernel":"read-64","size_kb":1e20,"threads":1,"mb_s":1}]})",
        R"({"test":"cache","measurements":[]})",
        R"({"test":"info"})",
        R"({"measurements":[{"median":1}]})",
    };
    for (const char* report : cases)
        EXPECT_EQ(ReportChartSvg(Read(report)), "") << report;
    EXPECT_EQ(ReportChartSvg(Read(manyProcessors)), "") << "the tables show a matrix of 300";
}

// The width of the rectangle with this id in an SVG document; 0 when there is none.
double RectWidth(const std::string& svg, const std::string& id)
{
    // The closing quote belongs to the search, so cas-0-1 does not match cas-0-10.
    const size_t rect = svg.find("<rect id=\"" + id + "\"");
    // A missing rectangle is passed on as npos, so the width of some other element is not taken by
    // mistake.
    const size_t width = rect == std::string::npos ? rect : svg.find(" width=\"", rect);
    // The 8 skips the text ' width="', and stod stops by itself at the closing quote.
    return width == std::string::npos ? 0 : std::stod(svg.substr(width + 8));
}

TEST(ReportChartTest, HeatMapsOfManyProcessorsKeepSquaresLargeEnoughToRead)
{
    for (int processors : {2, 64, 200}) {
        std::string list, row, matrix;
        for (int p = 0; p < processors; ++p) {
            list += (p ? "," : "") + std::to_string(p);
            // One row serves for the whole matrix: its first value is null and the others 100.5.
            // For 2 processors both rows are [null,100.5].
            row += p ? ",100.5" : "null";
        }
        for (int p = 0; p < processors; ++p)
            matrix += (p ? ",[" : "[") + row + "]";
        const std::string svg = ReportChartSvg(Read(R"({"test":"c2c","processors":[)" + list +
                                                    R"(],"matrix_ns":[)" + matrix + R"(],"handover_ns":[)" +
                                                    matrix + "]}"));
        // A missing square also fails here, as its width is returned as 0.
        EXPECT_GE(RectWidth(svg, "cas-0-1"), 14) << processors;
        // The last row's first cell is null in this matrix and must still have a square of full
        // size.
        EXPECT_GE(RectWidth(svg, "store-" + std::to_string(processors - 1) + "-0"), 14) << processors;
    }
}

TEST(ReportSectionTest, NestedValuesAreTablesAndListsNeverJsonText)
{
    // The list holds 0 to 299. The page shows the first 256 values, up to 255, and counts the
    // other 44.
    std::string longList = "[0";
    for (int i = 1; i < 300; ++i)
        longList += "," + std::to_string(i);
    longList += "]";
    const std::string report = R"({"test":"c2c","processors":[4,7],"samples":300,
        "matrix_ns":[[null,120.5],[130,null]],
        "groups":[{"processors":[4,7],"within_ns":{"median_ns":125,"<b>":"x & y"}}],
        "topology":{"last_level_domains":[[4],[7]],"reported":true},
        "matrix_ns_runs":[[[null,1],[2,null]],[[null,3],[4,null]]],
        "long":)" + longList + R"(,
        "figures":[{"name":"only in the uniform list"}],
        "warnings":[]})";
    // The name "c2c" matters: it makes this a known test, whose figures list is left out of the
    // tables, as checked at the end.
    const std::string html = ReportSection(Read(report), "r.json", 1);
    const char* const parts[] = {
        // the matrix, labelled by the processors
        "<tr><th class=\"t\">from \\ to</th><th class=\"t\">4</th><th class=\"t\">7</th></tr>",
        "<tr><th class=\"t\">4</th><td>-</td><td>120.5</td></tr>",
        // a list of objects with an object in a cell: a table in the cell, its key escaped
        "<th class=\"t\">&lt;b&gt;</th><td class=\"t\">x &amp; y</td>",
        // groups of processors; a long list of plain values, cut where it says so
        "{4} {7}", "0, 1, 2, 3", "254, 255 … and 44 more (in the JSON)</td>",
        // per-run matrices, a table each
        "<li><table>", "<td>4</td>",
        "<th class=\"t\">processors</th><td class=\"t\">4, 7</td>",
    };
    for (const char* part : parts)
        EXPECT_TRUE(Holds(html, part));
    // The same list inside another list is shown as a group in braces, and the cut must fall
    // inside them.
    const std::string oneLongGroup = ReportSection(Read(R"({"test":"c2c","long":[)" + longList + "]}"), "r.json", 1);
    EXPECT_TRUE(Holds(oneLongGroup, "{0, 1, 2"));
    EXPECT_TRUE(Holds(oneLongGroup, "255 … and 44 more (in the JSON)}"));
    // None of these may appear in the page: nested values become tables or lists, and a null
    // becomes a dash.
    for (const char* json : {"{\"", "[[", "\":", "null"})
        EXPECT_FALSE(Holds(html, json)) << "JSON text: " << json;
    EXPECT_FALSE(Holds(html, "only in the uniform list")) << "the tables show a known test's figures";
    // For a test the page does not know, the figures list is shown.
    const std::string unknown = ReportSection(Read(R"({"test":"new","figures":[{"name":"only here"}]})"), "r.json", 1);
    EXPECT_TRUE(Holds(unknown, "only here"));
}

TEST(ReportSectionTest, EveryTableOfTheSectionScrollsInItsOwnBox)
{
    const std::string report = R"({"test":"c2c","processors":[0,1],"matrix_ns":[[null,1],[1,null]],
        "parameters":{"a":1},"machine":{"cpu_model":"x"},"groups":[{"n":1}],"topology":{"a":1}})";
    const std::string html = ReportSection(Read(report), "r.json", 1);
    // A table opens its own box, or lies inside a cell or an item of another one.
    size_t tables = 0;
    // Starting again at at + 1 finds nested tables too, not only the outer ones.
    for (size_t at = html.find("<table"); at != std::string::npos; at = html.find("<table", at + 1)) {
        ++tables;
        const std::string before = html.substr(0, at);
        bool placed = false;
        // The text just before the table must end with one of the three openings. The length is
        // tested first, as the subtraction would wrap round for a shorter text.
        for (const std::string opening : {"<div class=\"wide\">\n", "<td class=\"t\">", "<li>"})
            placed = placed || (before.size() >= opening.size() &&
                                before.compare(before.size() - opening.size(), opening.size(), opening) == 0);
        // The message shows up to 40 characters before the table; the test on 'at' keeps the start
        // from going below 0.
        EXPECT_TRUE(placed) << html.substr(at > 40 ? at - 40 : 0, 80);
    }
    // Without a minimum count, a page with no tables at all would pass the loop.
    EXPECT_GE(tables, 6u) << html;
}

}  // namespace
