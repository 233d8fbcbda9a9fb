// Every command's report from its writer to the page: the result written as JSON, read back
// as compare and report read a file, its figures paired by the keys they were written with,
// and the page's chart drawn from it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cli/compare/FigureRange.h"
#include "report/JsonReader.h"
#include "cli/compare/ReportFigures.h"
#include "cli/report/HtmlParts.h"
#include "cli/report/ReportCharts.h"
#include "cli/report/ReportSections.h"
#include "report/ResultJson.h"
#include "tests/cli/CommandReports.h"

namespace {

TEST(ReportRoundTripTest, EveryCommandsFiguresComeBackAsWrittenAndMakeItsChart)
{
    for (const CommandReport& command : EveryCommandsReport()) {
        SCOPED_TRACE(command.command);
        ReportValue report;
        std::string error;
        ASSERT_TRUE(ReadJson(RenderResultJson(command.record), report, error)) << error;
        // The edge values the fixtures hold are ones the writers do write: never refused.
        ASSERT_TRUE(CheckLoadedReport(report, "r.json", error)) << error;

        ASSERT_FALSE(command.record.figures.empty());
        ReportFigures read;
        ASSERT_TRUE(ReadReportFigures(report, "r.json", read, error)) << error;
        EXPECT_EQ(read.test, command.command);
        EXPECT_EQ(read.format, 2);
        EXPECT_EQ(read.runs, command.record.runs);
        ASSERT_EQ(read.figures.size(), command.record.figures.size());
        for (size_t i = 0; i < read.figures.size(); ++i) {
            const ResultFigure& written = command.record.figures[i];
            const ResultFigure& back = read.figures[i].figure;
            EXPECT_EQ(read.figures[i].key, written.Key());
            EXPECT_EQ(back.unit, written.unit) << written.Key();
            EXPECT_EQ(back.better, written.better) << written.Key();
            ASSERT_EQ(back.runs.size(), written.runs.size()) << written.Key();
            // Written with the figure's decimals: back within half of the last one.
            const double rounding = 0.5 * std::pow(10.0, -written.decimals);
            for (size_t run = 0; run < written.runs.size(); ++run) {
                if (std::isnan(written.runs[run]))
                    EXPECT_TRUE(std::isnan(back.runs[run])) << written.Key() << " run " << run + 1;
                else
                    EXPECT_NEAR(back.runs[run], written.runs[run], rounding) << written.Key() << " run " << run + 1;
            }
        }

        const std::string svg = ReportChartSvg(report);
        EXPECT_NE(svg.find("<svg "), std::string::npos) << "no chart";
        for (const char* unplaced : {"=\"nan", "=\"-nan", "=\"inf", "=\"-inf"})
            EXPECT_EQ(svg.find(unplaced), std::string::npos) << unplaced;
    }
}

// Every command's first figure given other runs than its members state: the page's chart and
// its tables show the figure's value, not the members'.
TEST(ReportRoundTripTest, EveryCommandsPageShowsItsFiguresOverItsMembers)
{
    for (const CommandReport& command : EveryCommandsReport()) {
        SCOPED_TRACE(command.command);
        ReportValue report;
        std::string error;
        ASSERT_TRUE(ReadJson(RenderResultJson(command.record), report, error)) << error;
        ReportValue planted = report;
        ReportValue& figures = const_cast<ReportValue&>(*planted.Find("figures"));
        ASSERT_FALSE(figures.items.empty());
        for (ReportValue& run : const_cast<ReportValue&>(*figures.items[0].Find("runs")).items) {
            run.kind = ReportValue::Kind::Number;
            run.number = 4321.625;  // a rate or a latency no fixture holds
        }
        const std::string section = ReportSection(planted, "r.json", 1);
        EXPECT_NE(ReportChartSvg(planted), ReportChartSvg(report));
        EXPECT_NE(section.find(InlineSvg(ReportChartSvg(planted))), std::string::npos);
        EXPECT_NE(section.find("<td>4321.625</td>"), std::string::npos) << section;
        EXPECT_EQ(ReportSection(report, "r.json", 1).find("4321.625"), std::string::npos);
    }
}

}  // namespace
