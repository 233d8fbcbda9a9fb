// The range check over every command's real-shaped report: a number planted under each key
// that holds a figure is refused in one line that names the file and the place, as compare
// and report read their files.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cli/compare/FigureRange.h"
#include "report/JsonReader.h"
#include "report/ResultJson.h"
#include "tests/cli/CommandReports.h"

namespace {

// The first number of 'value' whose path without its indices is 'where' ("points.copy_mb_s"),
// and its full path ("points[0].copy_mb_s"); null when there is none.
ReportValue* FirstNumberAt(ReportValue& value, const std::string& where, const std::string& plain,
                         const std::string& path, std::string& found)
{
    switch (value.kind) {
    case ReportValue::Kind::Number:
        if (plain != where)
            return nullptr;
        found = path;
        return &value;
    case ReportValue::Kind::Array:
        for (size_t i = 0; i < value.items.size(); ++i) {
            const std::string item = path + "[" + std::to_string(i) + "]";
            if (ReportValue* number = FirstNumberAt(value.items[i], where, plain, item, found))
                return number;
        }
        return nullptr;
    case ReportValue::Kind::Object:
        for (auto& member : value.members) {
            const std::string inner = plain.empty() ? member.first : plain + "." + member.first;
            if (ReportValue* number = FirstNumberAt(member.second, where, inner,
                                                  path.empty() ? member.first : path + "." + member.first, found))
                return number;
        }
        return nullptr;
    default:
        return nullptr;
    }
}

// The report as compare and report read a file of it: parsed, then checked.
bool ReadsBack(const std::string& text, std::string& error)
{
    ReportValue value;
    return ReadJson(text, value, error) && CheckLoadedReport(value, "r.json", error);
}

// Each command's keys that hold figures, as its writer writes them; every report's
// "figures" adds its summaries and runs.
const std::map<std::string, std::vector<std::string>>& FigureKeys()
{
    static const std::vector<std::string> runner = {
        "measurements.rates", "measurements.min", "measurements.median", "measurements.max",
        "measurements.p10", "measurements.p90", "measurements.precise_rates", "measurements.precise_min",
        "measurements.precise_median", "measurements.precise_max", "measurements.precise_p10",
        "measurements.precise_p90", "measurements.thread_rates", "measurements.thread_precise_rates"};
    static const std::map<std::string, std::vector<std::string>> keys = {
        {"sweep", runner},
        {"cache", runner},
        {"width", runner},
        {"scan", {"points.copy_mb_s", "points.copy_mb_s_runs", "points.latency_ns", "points.latency_ns_runs",
                  "points.latency_huge_ns", "points.latency_huge_ns_runs", "points.thread_copy_mb_s",
                  "points.thread_copy_mb_s_runs"}},
        {"latency", {"rows.ns_per_load", "rows.ns_per_load_runs", "rows.ns_per_load_runs_p10",
                     "rows.ns_per_load_runs_p90", "rows.misses_in_flight", "rows.misses_in_flight_runs",
                     "rows.misses_in_flight_runs_p10", "rows.misses_in_flight_runs_p90"}},
        {"bandwidth", {"results.mb_s", "results.bus_mb_s", "results.mb_s_runs"}},
        {"loaded", {"idle_latency_ns", "idle_latency_huge_ns", "idle_latency_ns_runs", "idle_latency_ns_runs_p10",
                    "idle_latency_ns_runs_p90", "idle_latency_huge_ns_runs", "idle_latency_huge_ns_runs_p10",
                    "idle_latency_huge_ns_runs_p90", "rows.bandwidth_mb_s", "rows.bandwidth_mb_s_runs",
                    "rows.bandwidth_mb_s_runs_p10", "rows.bandwidth_mb_s_runs_p90", "rows.latency_ns",
                    "rows.latency_p10_ns", "rows.latency_p90_ns", "rows.latency_huge_ns", "rows.latency_ns_runs",
                    "rows.latency_ns_runs_p10", "rows.latency_ns_runs_p90", "rows.latency_huge_ns_runs",
                    "rows.latency_huge_ns_runs_p10", "rows.latency_huge_ns_runs_p90"}},
        {"c2c", {"groups.within_ns.median_ns", "groups.within_ns.p10_ns", "groups.within_ns.p90_ns",
                 "by_topology.same_l2.median_ns", "matrix_ns", "matrix_p10_ns", "matrix_p90_ns", "handover_ns",
                 "handover_p10_ns", "handover_p90_ns", "matrix_ns_runs", "matrix_ns_runs_p10", "matrix_ns_runs_p90",
                 "handover_ns_runs", "handover_ns_runs_p10", "handover_ns_runs_p90"}},
        {"numa", {"latency_ns", "bandwidth_mib_s"}},
    };
    return keys;
}

// A load that moved nothing in its window has a rate of 0: its rates reach down to 0, every
// other figure's to kSmallestFigure.
bool ReachesZero(const std::string& where)
{
    return where.compare(0, std::string("rows.bandwidth_mb_s").size(), "rows.bandwidth_mb_s") == 0;
}

TEST(FigureRangeTest, ANumberOutOfRangeUnderEveryFigureKeyOfEveryCommandIsRefusedByItsPlace)
{
    const std::vector<std::string> figures = {"figures.median", "figures.p10", "figures.p90", "figures.min",
                                              "figures.max", "figures.runs"};
    for (const CommandReport& command : EveryCommandsReport()) {
        ReportValue written;
        std::string error;
        ASSERT_TRUE(ReadJson(RenderResultJson(command.record), written, error)) << error;
        std::vector<std::string> keys = FigureKeys().at(command.command);
        keys.insert(keys.end(), figures.begin(), figures.end());
        for (const std::string& where : keys) {
            // The largest number a file can hold stands for the infinity it cannot.
            for (double planted : {-1.0, 0.0, kSmallestFigure / 2, kLargestFigure * 10, kLargestJsonNumber}) {
                ReportValue report = written;
                std::string path;
                ReportValue* number = FirstNumberAt(report, where, "", "", path);
                ASSERT_NE(number, nullptr) << command.command << " writes no number at " << where;
                number->number = planted;
                const bool refused = !ReadsBack(WriteJson(report, true), error);
                if (planted >= 0 && planted < kSmallestFigure && ReachesZero(where)) {
                    EXPECT_FALSE(refused) << command.command << " " << where << ": " << error;
                    continue;
                }
                EXPECT_TRUE(refused) << command.command << " " << where << " = " << planted;
                if (!refused)
                    continue;
                EXPECT_EQ(error.rfind("r.json: " + path + " is ", 0), 0u) << command.command << ": " << error;
                EXPECT_NE(error.find(", not a"), std::string::npos) << error;
                EXPECT_EQ(error.find('\n'), std::string::npos) << error;
            }
        }
    }
}

TEST(FigureRangeTest, WhatIsAskedTheMachineAndDifferencesAreNoFigures)
{
    const struct
    {
        std::string report;  // a number none of whose keys is a figure's
    } cases[] = {
        {R"({"test": "loaded", "rows": [{"delay_ns": 0, "bandwidth_mb_s": 1000}]})"},
        {R"({"test": "scan", "points": [{"size_kb": 4, "tlb_ns": -0.4, "latency_ns": 1}]})"},
        {R"({"test": "sweep", "self_checks": {"precise_clock": {"resolution_ns": 0}}, "measurements": []})"},
        {R"({"test": "sweep", "machine": {"memory_ns": -1}, "parameters": {"start_ns": 0}, "measurements": []})"},
        // An object under a figure's key names its own figures: c2c's count of pairs is none.
        {R"({"test": "c2c", "across_groups_ns": {"median_ns": 40, "pairs": 0}})"},
        {R"({"test": "sweep", "measurements": [{"elapsed_ms": [0], "start_skew_us": [0], "cv": 0}]})"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_TRUE(ReadsBack(c.report, error)) << c.report << "\n" << error;
    }
}

}  // namespace
