// The huge-page figures in every scan format and chart, and the latency command's formats
// and chart, on fixed reports.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cli/chart/ScanChart.h"
#include "cli/latency/LatencyChart.h"
#include "cli/latency/LatencyFormats.h"
#include "cli/scan/ScanFormats.h"
#include "report/ResultJson.h"

namespace {

// Two sizes in both page sizes; the second's huge-page block was refused.
ScanReport BothPagesScan()
{
    // The figures give simple quotients: 12000 ns over 1000 loads is 12 ns in small pages, 6000
    // over 1000 is 6 ns in huge ones, and the TLB share is the difference, 6 ns.
    ScanReport report;
    report.fromKB = 1024;
    report.toKB = 2048;
    report.stepsPerDoubling = 1;
    report.runs = 1;
    report.pagesRequested = "both";
    report.hugeObtained = true;
    for (uint32_t kb : {1024u, 2048u}) {
        ScanPoint point;
        point.sizeKB = kb;
        // The lists below have one entry per run, so their length has to agree with runs, which is
        // 1.
        point.copyRepeats = {100};
        point.copyNs = {1000000};
        point.loads = {1000};
        point.chaseNs = {12000};
        // Set for both sizes, while hugeBytes is set just for the first: the second was mapped for
        // huge pages and got none. 2 MiB is the 2048 in huge_kb.
        point.hugeMappedBytes = 2u << 20;
        // The larger size keeps its huge-page lists empty. That must come out as null in the JSON,
        // as empty cells in the CSV and as no figure at all in the result record.
        if (kb == 1024) {
            point.hugeLoads = {1000};
            point.hugeChaseNs = {6000};
            point.hugeBytes = 2u << 20;
        }
        report.points.push_back(point);
    }
    return report;
}

TEST(PagesOutputTest, ScanFormatsCarryTheHugePageCurveAndTheTlbShare)
{
    const ScanReport report = BothPagesScan();
    const std::string json = RenderScanJson(report);
    EXPECT_NE(json.find("\"pages\": {\"requested\": \"both\", \"huge_obtained\": true}"), std::string::npos);
    EXPECT_NE(json.find("\"latency_ns\": 12.000, \"latency_huge_ns\": 6.000, \"tlb_ns\": 6.000, \"huge_kb\": 2048"),
              std::string::npos) << json;
    EXPECT_NE(json.find("\"latency_ns\": 12.000, \"latency_huge_ns\": null, \"tlb_ns\": null, \"huge_kb\": 0"),
              std::string::npos) << json;

    const std::string csv = RenderScanCsv(report);
    // The summary columns come first, then a group for each run with its number at the end, here
    // _1 alone.
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "size_kb,copy_mb_s,latency_ns,latency_huge_ns,tlb_ns,huge_kb,copy_mb_s_1,latency_ns_1,"
              "latency_huge_ns_1");
    EXPECT_NE(csv.find("\n2048,"), std::string::npos);
    EXPECT_NE(csv.find(",12.000,,,0,"), std::string::npos) << csv;  // refused: empty cells

    const std::string text = RenderScanText(report);
    EXPECT_NE(text.find("huge (ns)"), std::string::npos);
    EXPECT_NE(text.find("TLB (ns)"), std::string::npos);

    const std::string svg = ScanChartSvg(LayOutScanChart(report, 640, 400));
    EXPECT_NE(svg.find("id=\"latency-huge-line\""), std::string::npos);
    EXPECT_NE(svg.find("id=\"legend-latency-huge\""), std::string::npos);
}

// Two sizes with three figures each would be six, but the refused block leaves out latency_huge
// for 2048, so five remain. The order within a size is copy rate, latency, huge-page latency.
TEST(PagesOutputTest, ScanFiguresHaveAHugePageLatencyOnlyWhereTheChainRanInHugePages)
{
    const ResultRecord record = ScanResult(BothPagesScan());
    std::vector<std::string> keys;
    for (const ResultFigure& figure : record.figures)
        keys.push_back(figure.Key());
    EXPECT_EQ(keys, (std::vector<std::string>{"copy_rate{size_kb=1024}", "latency{size_kb=1024}",
                                              "latency_huge{size_kb=1024}", "copy_rate{size_kb=2048}",
                                              "latency{size_kb=2048}"}));
    EXPECT_EQ(record.figures[1].runs, std::vector<double>{12.0});
    EXPECT_EQ(record.figures[1].better, Better::Lower);
    EXPECT_EQ(record.figures[2].runs, std::vector<double>{6.0});
    EXPECT_EQ(record.figures[0].better, Better::Higher);
}

// Starts from the report with both page sizes and takes out the huge-page data, so the copy and
// small-page figures are the same in both tests. The CSV header then has no huge or TLB column,
// neither in the summary nor for the run.
TEST(PagesOutputTest, SmallPagesOnlyKeepTheScanFormatsAsTheyWere)
{
    ScanReport report = BothPagesScan();
    report.pagesRequested = "small";
    report.hugeObtained = false;
    for (ScanPoint& point : report.points) {
        point.hugeLoads.clear();
        point.hugeChaseNs.clear();
        point.hugeMappedBytes = point.hugeBytes = 0;
    }
    const std::string csv = RenderScanCsv(report);
    EXPECT_EQ(csv.substr(0, csv.find('\n')), "size_kb,copy_mb_s,latency_ns,copy_mb_s_1,latency_ns_1");
    EXPECT_EQ(RenderScanText(report).find("huge"), std::string::npos);
    EXPECT_EQ(ScanChartSvg(LayOutScanChart(report, 640, 400)).find("latency-huge"), std::string::npos);
}

// Takes one sweep of two sizes and two chain counts through the JSON, the CSV and the chart. The
// small size is in small pages and the large one in huge pages, so each format has to show both
// kinds.
TEST(PagesOutputTest, LatencyRowsInEveryFormatAndOneChartLinePerSize)
{
    LatencySweep sweep;
    sweep.pagesRequested = "both";
    sweep.hugeObtained = true;
    const struct { uint32_t kb; bool huge; int chains; double ns; } rows[] = {
        {16, false, 1, 1.2}, {16, false, 4, 0.3}, {262144, true, 1, 200}, {262144, true, 4, 55},
    };
    for (const auto& r : rows) {
        LatencyRow row;
        row.sizeKB = r.kb;
        row.hugePages = r.huge;
        row.hugeKB = r.huge ? r.kb : 0;
        row.chains = r.chains;
        row.nsPerLoad = r.ns;
        // The latency with one chain divided by the latency of this row: 1.2 / 0.3 = 4 for 16 KB,
        // and 200 / 55 = 3.636 for 262144 KB, which is printed as 3.64.
        row.missesInFlight = r.chains == 1 ? 1 : (r.kb == 16 ? 4 : 200 / 55.0);
        row.loadsPerRound = 1000;
        sweep.rows.push_back(row);
    }
    // Merges a list of one run, so the runs list has a single value, and the 10th and 90th
    // percentiles equal it.
    const std::string json = RenderResultJson(LatencyResult(MergeLatencyRuns({sweep}), {16, 262144}, {1, 4}));
    EXPECT_NE(json.find("\"test\": \"latency\""), std::string::npos);
    EXPECT_NE(json.find("{\"size_kb\": 262144, \"pages\": \"huge\", \"huge_kb\": 262144, \"chains\": 4, "
                        "\"ns_per_load\": 55.000, \"ns_per_load_runs\": [55.000], \"ns_per_load_runs_p10\": 55.000, "
                        "\"ns_per_load_runs_p90\": 55.000, \"misses_in_flight\": 3.64, \"misses_in_flight_runs\": [3.64], "
                        "\"misses_in_flight_runs_p10\": 3.64, \"misses_in_flight_runs_p90\": 3.64, "
                        "\"loads_per_round\": 1000}"),
              std::string::npos) << json;
    // The sweep goes in without being merged and counts as one run: 0.300 appears as the figure,
    // as both percentiles and as the run's own column.
    const std::string csv = RenderLatencyCsv(sweep);
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "size_kb,pages,huge_kb,chains,ns_per_load,misses_in_flight,loads_per_round,"
              "ns_per_load_runs_p10,ns_per_load_runs_p90,ns_per_load_1");
    EXPECT_NE(csv.find("\n16,small,0,4,0.300,4.00,1000,0.300,0.300,0.300\n"), std::string::npos) << csv;

    // The rows fall into one series for each size, in the order they came. 262144 KB is 256 MB,
    // and the label uses the larger unit.
    const std::vector<LatencyChartSeries> series = LatencyChartSeriesOf(sweep);
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].label, "16 KB, small pages");
    EXPECT_EQ(series[1].label, "256 MB, huge pages");
    const LatencyChartLayout layout = LayOutLatencyChart(series, 640, 400);
    // The scale is widened to whole powers of ten around the data: the lowest value, 0.3, gives
    // 0.1 and the highest, 200, gives 1000.
    EXPECT_DOUBLE_EQ(layout.minNs, 0.1);
    EXPECT_DOUBLE_EQ(layout.maxNs, 1000);
    ASSERT_EQ(layout.lines.size(), 2u);
    // SVG's y axis runs downward, so a smaller y than the bottom lies above the plot's lower edge.
    EXPECT_LT(layout.lines[1].points[1].y, layout.bottom);  // within the plot
    EXPECT_LT(layout.lines[0].points[0].x, layout.lines[0].points[1].x);  // 1 chain left of 4
    const std::string svg = LatencyChartSvg(layout);
    EXPECT_NE(svg.find("id=\"latency-line-1\""), std::string::npos);
}

}  // namespace
