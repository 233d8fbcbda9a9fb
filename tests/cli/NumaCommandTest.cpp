// The numa command on a model written out by hand: two nodes with processors (the
// second partly allowed) and one of memory alone. Its refusals, its plan and its report.
#include <gtest/gtest.h>

#include <cmath>

#include <sstream>

#include "cli/CommandLine.h"
#include "cli/numa/NumaChart.h"
#include "cli/numa/NumaFormats.h"
#include "cli/numa/NumaPlanning.h"
#include "report/ResultJson.h"

namespace {

// Runs the numa command's planning and reporting on invented data, so the results do not depend on
// the machine that runs the tests. Refusal sends a command line through the parser and then
// PlanNuma with this model, and hands back the first error along with the plan and its warnings.
// The report tests skip both steps: Measured fills a NumaMatrix with round figures, and they
// change a cell or two before rendering it as JSON, text, CSV or SVG. The model's node list meets
// such a matrix in NumaResult, which takes the two separately.
MachineTopology TwoNodesAndMemory()
{
    MachineTopology m;
    m.processors = {0, 1, 2, 3, 4, 5, 6, 7};
    // Processors 6 and 7 are left out, so node 1 can use two of its four. That gives the plan {4,
    // 5} and the limit of 2 in the --threads refusal.
    m.allowed = {0, 1, 2, 3, 4, 5};
    // One 32 MiB level 3 cache for each node with processors: the default sizes expected below are
    // multiples of this figure.
    m.caches = {{3, CacheKind::Unified, 32ull << 20, {0, 1, 2, 3}}, {3, CacheKind::Unified, 32ull << 20, {4, 5, 6, 7}}};
    m.nodes = {{0, {0, 1, 2, 3}, 8ull << 30}, {1, {4, 5, 6, 7}, 8ull << 30}, {2, {}, 64ull << 30}};
    return m;
}

// Parses "numa" and the arguments, then plans on the model: the first refusal, "" when none.
std::string Refusal(std::vector<const char*> arguments, NumaPlan* plan = nullptr,
                    std::vector<std::string>* warnings = nullptr)
{
    // The parser expects a whole command line, so the program name and the command go in front of
    // the case's own arguments.
    arguments.insert(arguments.begin(), {"tarvolen-cli", "numa"});
    CliOptions options;
    std::string error;
    // A refusal by the parser returns here and leaves plan and warnings untouched, so a caller
    // that reads them must first assert that the result is "".
    if (ParseCommandLine(static_cast<int>(arguments.size()), arguments.data(), options, error) != ParseStatus::Run)
        return error;
    NumaPlan planned;
    std::vector<std::string> said;
    error = PlanNuma(options, TwoNodesAndMemory(), ProcessorFeatures(), planned, said);
    if (plan)
        *plan = planned;
    if (warnings)
        *warnings = said;
    return error;
}

// Each expected text is compared as the beginning of the refusal. The cases "-1" and "0," give
// just the option's name and so leave the rest of the wording open. With "--threads 3" and no
// --nodes both nodes are planned: node 0 has four allowed processors, but node 1 has 4 and 5
// alone, so the refusal names node 1.
TEST(NumaCommandTest, RefusesWhatCannotBeMeasuredInOneLine)
{
    const struct
    {
        std::vector<const char*> arguments;
        const char* refusal;
    } cases[] = {
        {{"--nodes", "0,0"}, "--nodes: node 0 is named twice"},
        {{"--nodes", "1,0,1"}, "--nodes: node 1 is named twice"},
        {{"--nodes", "3"}, "--nodes: the machine has no node 3"},
        {{"--nodes", "0,2"}, "--nodes: node 2 has no processor this process may run on"},
        {{"--nodes", "-1"}, "--nodes"},
        {{"--nodes", "0,"}, "--nodes"},
        {{"--threads", "3"}, "--threads: 3 is more than node 1's 2 allowed processors"},
        {{"--nodes", "0", "--threads", "4", "--sizes", "1,2,3"}, "--sizes: numa takes two sizes at most"},
        {{"--repeat", "2"}, "--repeat does not apply to numa"},
        {{"--kernels", "read-128"}, "--kernels does not apply to numa"},
    };
    for (const auto& c : cases) {
        const std::string refusal = Refusal(c.arguments);
        // The failure message reads arguments[0] and arguments[1], so a new case needs at least
        // two arguments.
        EXPECT_EQ(refusal.compare(0, std::string(c.refusal).size(), c.refusal), 0)
            << c.arguments[0] << " " << c.arguments[1] << ": " << refusal;
        EXPECT_EQ(refusal.find('\n'), std::string::npos);
    }
    // Refusal puts numa into each line it builds, so a line for another command is parsed
    // directly. The count 4 below is the length of this list.
    std::vector<const char*> other = {"tarvolen-cli", "c2c", "--nodes", "0"};
    CliOptions options;
    std::string error;
    EXPECT_EQ(ParseCommandLine(4, other.data(), options, error), ParseStatus::Error);
    EXPECT_EQ(error, "--nodes does not apply to c2c (it belongs to numa)");
}

TEST(NumaCommandTest, PlansEveryNodeWithAllowedProcessorsAndSizesFromTheLastCache)
{
    NumaPlan plan;
    std::vector<std::string> warnings;
    // With no arguments the plan takes its nodes, teams and sizes from the model: 8 x 32 MiB is a
    // latency block of 256 MiB, and 4 x 32 MiB a working set of 128 MiB.
    ASSERT_EQ(Refusal({}, &plan, &warnings), "");
    EXPECT_EQ(plan.nodes, (std::vector<int>{0, 1}));  // node 2 has memory only
    EXPECT_EQ(plan.processors, (std::vector<std::vector<int>>{{0, 1, 2, 3}, {4, 5}}));
    EXPECT_EQ(plan.latencyBytes, 8 * (32ull << 20));  // 8 x the largest cache
    EXPECT_EQ(plan.bandwidthBytes, 4 * (32ull << 20));  // 4 x the one cache each team uses
    ASSERT_NE(plan.kernel, nullptr);
    EXPECT_EQ(plan.kernel->kind, KernelKind::Read);
    EXPECT_TRUE(warnings.empty());

    // The nodes keep the order they were given in, and one thread takes the first allowed
    // processor of each: 4 for node 1, 0 for node 0. The size is in KB, so 1024 becomes 1 MiB, far
    // below the 256 MiB floor. Refusal assigns both outputs, so nothing of the first plan remains
    // in them.
    ASSERT_EQ(Refusal({"--threads", "1", "--nodes", "1,0", "--sizes", "1024"}, &plan, &warnings), "");
    EXPECT_EQ(plan.nodes, (std::vector<int>{1, 0}));
    EXPECT_EQ(plan.processors, (std::vector<std::vector<int>>{{4}, {0}}));
    EXPECT_EQ(plan.latencyBytes, 1024u * 1024);
    ASSERT_EQ(warnings.size(), 1u);  // the latency block is below its floor; the working set is not given
    EXPECT_NE(warnings[0].find("the latency block (1 MiB) is below 8 x the last-level cache"), std::string::npos);
}

// Builds a square matrix with the processor's node as the row and the memory's node as the column.
// Local cells hold 100 ns and 40000 MiB/s, remote ones 150 ns and 10000 MiB/s, so the ratios come
// out as exactly 1.5 and 0.25.
NumaMatrix Measured(size_t nodes)
{
    NumaMatrix matrix;
    matrix.measured = true;
    matrix.plan.kernel = FindKernel("read-32");
    for (size_t i = 0; i < nodes; ++i) {
        matrix.plan.nodes.push_back(static_cast<int>(i));
        // Node 1 gets 10 and 11, which the model's node 1 does not have. A report that mixed up
        // the plan's processors and the node's would therefore show.
        matrix.plan.processors.push_back({static_cast<int>(10 * i), static_cast<int>(10 * i + 1)});
    }
    matrix.cells.assign(nodes, std::vector<NumaCell>(nodes));
    for (size_t r = 0; r < nodes; ++r)
        for (size_t c = 0; c < nodes; ++c)
            matrix.cells[r][c] = {r == c ? 100.0 : 150.0, r == c ? 40000.0 : 10000.0, true, true};
    return matrix;
}

// The JSON must list 4 to 7 as node 1's processors, including the two that are not allowed, since
// these come from the topology, while 10 and 11 come from the plan.
TEST(NumaCommandTest, ReportsCarryTheMatricesRatiosAndWhereTheMemoryWas)
{
    NumaMatrix matrix = Measured(2);
    // One unbound cell, row 0 and column 1, must show up in each format: false in the JSON array,
    // an asterisk and a footnote in the text, false at the end of the CSV row.
    matrix.cells[0][1].bandwidthBound = false;
    const std::string json = RenderResultJson(NumaResult(matrix, TwoNodesAndMemory().nodes));
    for (const char* part : {"\"latency_ns\": [\n    [100.0, 150.0],\n    [150.0, 100.0]\n  ]",
                             "\"latency_ratio\": [\n    [1.000, 1.500],", "\"bandwidth_ratio\": [\n    [1.000, 0.250],",
                             "\"bandwidth\": [\n      [true, false],", "\"processors\": [4, 5, 6, 7]",
                             "\"bandwidth_processors\": [10, 11]", "\"latency_processor\": 10", "MiB = 2^20 bytes"})
        EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
    const std::string text = RenderNumaText(matrix);
    EXPECT_NE(text.find("150.0 (1.50)"), std::string::npos) << text;
    EXPECT_NE(text.find("10000.0 (0.25)*"), std::string::npos) << text;
    EXPECT_NE(text.find("* the memory could not be bound"), std::string::npos) << text;
    EXPECT_EQ(text.find("one NUMA node"), std::string::npos);
    const std::string csv = RenderNumaCsv(matrix);
    EXPECT_NE(csv.find("bandwidth_mib_s,0,1,10000.0,0.250,false\n"), std::string::npos) << csv;
}

// Figures run row by row with the latency before the rate, so cell (r, c) of this 2 x 2 matrix has
// its latency at 2 * (2r + c) and its rate one further on: (0, 1) gives 2 and 3, (1, 0) gives 4.
TEST(NumaCommandTest, EachCellGivesALatencyAndAReadRateByCpuAndMemoryNode)
{
    NumaMatrix matrix = Measured(2);
    // A zero latency must come out as a single NaN run: the figure stays in the list, and those
    // after it keep their places.
    matrix.cells[1][0].latencyNs = 0;  // not measured
    const ResultRecord record = NumaResult(matrix, TwoNodesAndMemory().nodes);
    ASSERT_EQ(record.figures.size(), 8u);
    EXPECT_EQ(record.figures[2].Key(), "latency{cpu_node=0,memory_node=1}");
    EXPECT_EQ(record.figures[2].runs, std::vector<double>{150.0});
    EXPECT_EQ(record.figures[3].Key(), "read_rate{cpu_node=0,memory_node=1}");
    EXPECT_EQ(record.figures[3].runs, std::vector<double>{10000.0});
    EXPECT_EQ(record.figures[3].better, Better::Higher);
    EXPECT_EQ(record.figures[4].Key(), "latency{cpu_node=1,memory_node=0}");
    ASSERT_EQ(record.figures[4].runs.size(), 1u);
    EXPECT_TRUE(std::isnan(record.figures[4].runs[0]));
}

TEST(NumaCommandTest, OneNodeSaysThereIsNothingRemote)
{
    const NumaMatrix matrix = Measured(1);
    EXPECT_NE(RenderNumaText(matrix).find("one NUMA node here: there is nothing remote to compare"), std::string::npos);
    EXPECT_NE(RenderResultJson(NumaResult(matrix, {})).find("nothing remote to compare"), std::string::npos);
}

TEST(NumaCommandTest, TextOfManyNodesFitsTheColumns)
{
    NumaMatrix matrix = Measured(12);
    // Seven digits before the point make the cells wide, which forces the matrix to be split into
    // groups of columns.
    for (auto& row : matrix.cells)
        for (NumaCell& cell : row)
            cell.readMiBs = 1234567.8;
    matrix.warnings.push_back(UnboundWarning("bandwidth", 10, 11, -1));  // longer than a line
    std::istringstream lines(RenderNumaText(matrix));
    std::string line;
    int rows = 0;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), kNumaTextColumns) << line;
        // Counts the rows of the last node, which appear once in each group of columns. The blank
        // after 11 keeps the match to the whole label.
        rows += line.compare(0, 8, "node 11 ") == 0;
    }
    EXPECT_GE(rows, 2 * 3);  // each matrix cut into three groups of columns
}

TEST(NumaCommandTest, ChartHasBothMapsAndTheirScales)
{
    const std::string svg = NumaChartSvg(Measured(2), 640, 400);
    // The cell names end in row and column, so one remote cell of each map is looked for, on
    // opposite sides of the diagonal.
    for (const char* id : {"latency-scale", "bandwidth-scale", "latency-1-0", "bandwidth-0-1"})
        EXPECT_NE(svg.find(std::string("id=\"") + id + "\""), std::string::npos) << id;
}

}  // namespace
