// The loaded and c2c commands' plans and reports on fixtures: what the command line turns
// into, the matrix with nothing on its diagonal, c2c's groups in every format, its text
// within 120 columns and its heat map's scale.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "cli/c2c/C2cChart.h"
#include "cli/c2c/C2cFormats.h"
#include "cli/loaded/LoadedCommand.h"
#include "cli/loaded/LoadedFormats.h"
#include "report/ResultJson.h"
#include "tests/cli/CommandReports.h"

namespace {

// PlanLoaded is given the processors and features as arguments, so the expected plans do not
// depend on the machine that runs the test.
TEST(LoadedPlanTest, ThreadsKernelAndPages)
{
    // Only SSE2 is switched on. That makes read-128 the default kernel for an empty name and makes
    // read-256 fail for want of AVX.
    ProcessorFeatures sse2;
    sse2.sse2 = true;
    const std::vector<int> four = {0, 1, 2, 3};
    const struct
    {
        // The four values are the load threads, the kernel name, and the small and huge page
        // flags. One processor is kept for the chase: zero threads on four processors gives 3,
        // while asking for 4 needs 5 and is refused. With a single processor nothing is left for
        // the load.
        LoadedArguments arguments;
        std::vector<int> processors;
        const char* refusal;     // nullptr: accepted
        int threads;
        const char* kernel;
    } cases[] = {
        {{0, "", true, false}, four, nullptr, 3, "read-128"},         // all beside the chase
        {{2, "copy-32", true, true}, four, nullptr, 2, "copy-32"},
        {{4, "", true, false}, four, "need 5 processors", 0, nullptr},
        {{1, "", true, false}, {0}, "one processor", 0, nullptr},
        {{1, "read-256", true, false}, four, "needs AVX", 0, nullptr},
        {{1, "read-9", true, false}, four, "no kernel is called \"read-9\"", 0, nullptr},
    };
    for (const auto& c : cases) {
        const LoadedPlan plan = PlanLoaded(c.arguments, c.processors, sse2);
        if (c.refusal) {
            EXPECT_NE(plan.refusal.find(c.refusal), std::string::npos) << plan.refusal;
            continue;
        }
        // This must hold before the kernel pointer is followed below, because the request is
        // meaningful only in an accepted plan.
        ASSERT_EQ(plan.refusal, "");
        EXPECT_EQ(plan.request.loadThreads, c.threads);
        EXPECT_EQ(plan.request.kernel->name, c.kernel);
        EXPECT_EQ(plan.request.hugePages, c.arguments.hugePages);
    }
}

TEST(LoadedPlanTest, CommandLineAllMeansEveryProcessorBesideTheChase)
{
    CliOptions options;
    options.allThreads = true;
    // The 7 is there to be ignored at first. It counts only once threadsGiven is set and
    // allThreads is off; until then the result is 0, which PlanLoaded turns into all processors
    // but one.
    options.threads = 7;
    options.pages = PageChoice::Both;
    const LoadedArguments all = LoadedArgumentsOf(options);
    EXPECT_EQ(all.loadThreads, 0);
    EXPECT_TRUE(all.smallPages && all.hugePages);
    options.allThreads = false;
    options.pages = PageChoice::Huge;
    EXPECT_EQ(LoadedArgumentsOf(options).loadThreads, 0);  // no --threads: all as well
    options.threadsGiven = true;
    const LoadedArguments some = LoadedArgumentsOf(options);
    EXPECT_EQ(some.loadThreads, 7);
    EXPECT_FALSE(some.smallPages);
}

SampleSpread Spread(double median)
{
    return SpreadAround(median, 300);
}

// What --format json writes of one run of c2c on a machine of the given model.
std::string C2cJson(const CoreToCoreMatrix& matrix, const C2cSummary& summary, const MachineTopology& model)
{
    return RenderResultJson(C2cResult(MergeC2cRuns({matrix}), summary, model));
}

TEST(C2cReportTest, NullOnTheDiagonalAndEveryPairInCsv)
{
    CoreToCoreMatrix matrix;
    matrix.measured = true;
    matrix.processors = {2, 5};
    matrix.cells.assign(2, std::vector<CoreToCoreLatency>(2));
    for (size_t from = 0; from < 2; ++from)
        for (size_t to = 0; to < 2; ++to) {
            CoreToCoreLatency& cell = matrix.cells[from][to];
            cell.from = matrix.processors[from];
            cell.to = matrix.processors[to];
            cell.measured = from != to;
            cell.casNs = Spread(100.0 + 10 * from);
            cell.storeNs = Spread(200.0 + 10 * from);
        }
    const std::string json = C2cJson(matrix, SummariseC2c(matrix, MachineTopology()), MachineTopology());
    EXPECT_NE(json.find("\"processors\": [2, 5]"), std::string::npos) << json;
    EXPECT_NE(json.find("[null, 100.0]"), std::string::npos) << json;
    EXPECT_NE(json.find("[110.0, null]"), std::string::npos) << json;
    EXPECT_NE(json.find("[null, 200.0]"), std::string::npos) << json;
    const std::string csv = RenderC2cCsv(matrix);
    EXPECT_NE(csv.find("\n2,5,100.0,99.0,101.0,200.0,199.0,201.0,300,100.0,100.0,100.0\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\n5,2,110.0,"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("\n2,2,"), std::string::npos) << csv;
}

TEST(LoadedReportTest, HugeColumnsOnlyWhereMeasured)
{
    LoadedLatency loaded;
    loaded.measured = true;
    loaded.kernel = "read-128";
    loaded.chaseBytes = 128u << 20;
    loaded.chaseProcessor = 0;
    loaded.loadProcessors = {1};
    loaded.idle.loaded = false;
    loaded.idle.smallNs = Spread(300);
    LoadedStep step;
    step.delayNs = 500;
    step.bandwidthMiBs = 1234.5;
    step.smallNs = Spread(320);
    loaded.steps.push_back(step);
    const std::string json = RenderResultJson(LoadedResult(MergeLoadedRuns({loaded})));
    EXPECT_NE(json.find("{\"delay_ns\": 500, \"bandwidth_mb_s\": 1234.500, \"latency_ns\": 320.000"),
              std::string::npos) << json;
    EXPECT_NE(json.find("\"latency_huge_ns\": null"), std::string::npos) << json;
    EXPECT_NE(json.find("\"requested\": \"small\""), std::string::npos) << json;
    const std::string text = RenderLoadedText(loaded);
    EXPECT_EQ(text.find("huge"), std::string::npos) << text;
    const std::string csv = RenderLoadedCsv(loaded);
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "delay_ns,bandwidth_mb_s,latency_ns,latency_p10_ns,latency_p90_ns,latency_huge_ns,bytes,window_ms,"
              "latency_ns_runs_p10,latency_ns_runs_p90,latency_ns_1");
    EXPECT_NE(csv.find("\n,0.000,300.000,"), std::string::npos) << csv;  // no load: no delay
}

// A matrix of n processors numbered from 'first' in which processors i and j lie 'near' ns
// apart where group(i) == group(j), 'far' where not; store/load twice that.
CoreToCoreMatrix GroupedMatrix(size_t n, int first, int (*group)(size_t), double near, double far)
{
    CoreToCoreMatrix matrix;
    matrix.measured = true;
    for (size_t i = 0; i < n; ++i)
        matrix.processors.push_back(first + static_cast<int>(i));
    matrix.cells.assign(n, std::vector<CoreToCoreLatency>(n));
    for (size_t from = 0; from < n; ++from)
        for (size_t to = 0; to < n; ++to) {
            CoreToCoreLatency& cell = matrix.cells[from][to];
            cell.from = matrix.processors[from];
            cell.to = matrix.processors[to];
            cell.measured = from != to;
            const double ns = group(from) == group(to) ? near : far;
            cell.casNs = Spread(ns + static_cast<double>((from + to) % 3));
            cell.storeNs = Spread(2 * ns);
        }
    return matrix;
}

int Halves(size_t i) { return i < 8 ? 0 : 1; }
int Parity(size_t i) { return static_cast<int>(i % 2); }

size_t Widest(const std::string& text)
{
    size_t widest = 0, start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start))
        widest = std::max(widest, end - start);
    return std::max(widest, text.size() - start);
}

// One L3 of two L2s of 8 and 7 processors, 0-7 and 8-14: Halves' groups.
MachineTopology TwoL2sInOneL3()
{
    MachineTopology model;
    model.processors.resize(15);
    std::iota(model.processors.begin(), model.processors.end(), 0);
    model.allowed = model.processors;
    model.caches = {{2, CacheKind::Unified, 1 << 20, {0, 1, 2, 3, 4, 5, 6, 7}},
                    {2, CacheKind::Unified, 1 << 20, {8, 9, 10, 11, 12, 13, 14}},
                    {3, CacheKind::Unified, 32 << 20, model.processors}};
    return model;
}

TEST(C2cReportTest, GroupsAndTheReportedTopologyInTextAndJson)
{
    const CoreToCoreMatrix matrix = GroupedMatrix(15, 0, Halves, 22, 118);
    const SharingQuestion flat = [](int, int) { return SharedLevel::L3; };
    // The model's kinds of pair beside the groups; the question says all share one L3.
    const MachineTopology model = TwoL2sInOneL3();
    const C2cSummary summary = SummariseC2c(matrix, flat, model);
    ASSERT_EQ(summary.groups.groups.size(), 2u);

    const std::string text = RenderC2cText(matrix, summary);
    EXPECT_LE(Widest(text), kC2cTextColumns) << text;
    EXPECT_NE(text.find("      1  0-7 "), std::string::npos) << text;
    EXPECT_NE(text.find("      2  8-14 "), std::string::npos) << text;
    EXPECT_NE(text.find(" across  the pairs between groups"), std::string::npos) << text;
    EXPECT_NE(text.find("one last-level cache domain {0-14}: the measured groups {0-7} {8-14} disagree"),
              std::string::npos) << text;
    EXPECT_NE(text.find("lock cmpxchg, median ns"), std::string::npos) << text;  // 15 columns fit
    EXPECT_NE(text.find("\nsame L2              49         23.0"), std::string::npos) << text;
    EXPECT_NE(text.find("\nsame L3 domain       56        119.0"), std::string::npos) << text;

    const std::string json = C2cJson(matrix, summary, model);
    EXPECT_NE(json.find("{\"processors\": [0, 1, 2, 3, 4, 5, 6, 7], \"within_ns\": {\"median_ns\": "),
              std::string::npos) << json;
    EXPECT_NE(json.find("\"across_groups_ns\": {\"median_ns\": "), std::string::npos) << json;
    EXPECT_NE(json.find("\"last_level_domains\": [[0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14]]"),
              std::string::npos) << json;
    EXPECT_NE(json.find("\"measured_groups_are\": null"), std::string::npos) << json;
    EXPECT_NE(json.find("\"matrix_ns\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"by_topology\": {\n"), std::string::npos) << json;
    EXPECT_NE(json.find("\"same_l2\": {\"median_ns\": 23"), std::string::npos) << json;
}

TEST(C2cReportTest, TheModelGivenSaysWhatTheGroupsShare)
{
    // The model alone answers where pairs meet: the measured halves are its two L2s, whatever
    // the machine running the test reports.
    const CoreToCoreMatrix matrix = GroupedMatrix(15, 0, Halves, 22, 118);
    const MachineTopology model = TwoL2sInOneL3();
    const C2cSummary summary = SummariseC2c(matrix, model);
    EXPECT_EQ(summary.topology.agreesAt, "L2");
    EXPECT_NE(C2cJson(matrix, summary, model).find("\"measured_groups_are\": \"L2\""), std::string::npos);
    // A model that knows nothing: no topology to set the groups beside, no kinds of pair.
    const C2cSummary blind = SummariseC2c(matrix, MachineTopology());
    EXPECT_FALSE(blind.topology.known);
    EXPECT_TRUE(blind.byRelation.empty());
}

TEST(C2cReportTest, WideMachinesKeepTheTextWithin120Columns)
{
    // Interleaved groups of 32 far-numbered processors: long lists, a matrix far too wide.
    const CoreToCoreMatrix matrix = GroupedMatrix(64, 100, Parity, 25, 130);
    const C2cSummary summary =
        SummariseC2c(matrix, [](int, int) { return SharedLevel::Unknown; }, MachineTopology());
    const std::string text = RenderC2cText(matrix, summary);
    EXPECT_LE(Widest(text), kC2cTextColumns) << text;
    EXPECT_EQ(text.find("lock cmpxchg, median ns"), std::string::npos) << text;
    EXPECT_NE(text.find("do not fit in 120 columns: --format csv or json"), std::string::npos) << text;
    EXPECT_NE(text.find("no topology"), std::string::npos) << text;
    EXPECT_EQ(text.find("pairs by what the reported topology"), std::string::npos) << "the model knows nothing";
    // Every processor is named once, across the wrapped lines.
    for (int p = 100; p < 164; ++p)
        EXPECT_NE(text.find(std::to_string(p)), std::string::npos) << p;
}

TEST(C2cChartTest, EachHeatMapCarriesItsScaleInNs)
{
    const CoreToCoreMatrix matrix = GroupedMatrix(4, 0, Parity, 20, 120);
    const std::string svg = C2cChartSvg(matrix, 640, 400);
    EXPECT_NE(svg.find("id=\"cas-scale\""), std::string::npos);
    EXPECT_NE(svg.find("id=\"store-scale\""), std::string::npos);
    // From 0 to a round top at or above each map's slowest pair: 122 ns for lock cmpxchg gives
    // 0 to 140 in steps of 20, 240 ns for store/load 0 to 250 in steps of 50; the unit beneath.
    for (const char* label : {">0<", ">20<", ">140<", ">50<", ">250<", ">ns<"})
        EXPECT_NE(svg.find(label), std::string::npos) << label;
}

}  // namespace
