// tarvolen-report-bench: `report --html` and `compare` over the largest report the reader
// takes (16 MiB, most of it keys: a parameters object and three measurements of many members
// each), and over a quarter, a sixteenth and a 64th of it, so that the table shows how the
// time grows with the keys. Then `report --html` of the largest reports of the commands whose
// pages hold the most: a c2c matrix as large as the reader takes (its tables), one of the most
// processors that still get heat maps, and a scan of 337 sizes and 1000 runs (its lists).
// Each cell is the median of the rounds, in seconds. Asserts nothing.
//
//   tarvolen-report-bench [--rounds N] [--keep DIR]
//
// The reports are written into a fresh folder under the system's temporary one and removed
// at the end; --keep DIR writes them into DIR (which must exist) and leaves them there, for
// timing another build of tarvolen-cli on the same files.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bench/BenchFolder.h"
#include "bench/BenchTable.h"
#include "bench/MedianSeconds.h"
#include "cli/CliExit.h"
#include "cli/OutputFile.h"
#include "cli/compare/CompareCommand.h"
#include "cli/compare/CompareFormats.h"
#include "cli/compare/CompareReports.h"
#include "cli/compare/ReportMachine.h"
#include "cli/report/ReportCommand.h"
#include "engine/statistics/SampleSummary.h"
#include "report/JsonReader.h"

namespace {

namespace fs = std::filesystem;

// "name":value members, numbered, until the text has grown by 'bytes'; how many were added.
size_t AddMembers(std::string& text, const char* prefix, size_t bytes)
{
    const size_t end = text.size() + bytes;
    size_t count = 0;
    char member[48];
    while (text.size() < end) {
        std::snprintf(member, sizeof member, ",\"%s%07zu\":%zu", prefix, count, count);
        text += member;
        ++count;
    }
    return count;
}

// A cache report of about 'bytes': half of it parameters, the rest three measurements.
std::string ManyKeysReport(size_t bytes, size_t& keys)
{
    const char* const figures =
        "\"median\":1000,\"rates\":[990,1000,1010,1000,1005],"
        "\"precise_median\":1000,\"precise_rates\":[990,1000,1010,1000,1005]";
    std::string text = "{\"test\":\"cache\",\"runs\":5,\"warnings\":[],\"parameters\":{\"l1_kb\":16";
    keys = AddMembers(text, "p", bytes / 2);
    text += "},\"measurements\":[";
    for (int m = 0; m < 3; ++m) {
        text += std::string(m > 0 ? "," : "") + "{" + figures;
        keys += AddMembers(text, "k", bytes / 6 - 200);
        text += "}";
    }
    return text + "]}\n";
}


// compare A B as the command runs it, but for writing the (small) table out.
bool CompareFiles(const std::vector<std::string>& files)
{
    std::vector<ReportValue> reports;
    std::vector<std::string> names;
    std::string error;
    Comparison c;
    if (!LoadReports(files, reports, names, error) ||
        !CompareReports(reports[0], reports[1], names[0], names[1], c, error)) {
        SayOnError(error);
        return false;
    }
    c.machineDifferences = MachineDifferences(reports[0], reports[1], names[0], names[1]);
    AddIntervals(c);
    return !RenderComparison(c, names[0], names[1], CliFormat::Text).empty();
}

// A c2c report of n processors: six matrices (the medians, p10 and p90 of both ways) of
// one-decimal figures, about 36 n² bytes.
std::string C2cReport(size_t n, size_t& values)
{
    std::string text = "{\"test\":\"c2c\",\"samples\":300,\"runs\":1,\"processors\":[";
    for (size_t p = 0; p < n; ++p)
        text += (p ? "," : "") + std::to_string(p);
    text += "]";
    char cell[16];
    for (const char* name : {"matrix_ns", "matrix_p10_ns", "matrix_p90_ns", "handover_ns", "handover_p10_ns",
                             "handover_p90_ns"}) {
        text += std::string(",\"") + name + "\":[";
        for (size_t from = 0; from < n; ++from) {
            text += from ? ",[" : "[";
            for (size_t to = 0; to < n; ++to) {
                std::snprintf(cell, sizeof cell, "%s%zu.5", to ? "," : "", 100 + (from * 7 + to * 3) % 50);
                text += from == to ? std::string(to ? ",null" : "null") : std::string(cell);
            }
            text += "]";
        }
        text += "]";
    }
    values = 6 * n * n;
    return text + ",\"warnings\":[]}\n";
}

// A scan of 337 sizes (1 to 2 GB at 16 steps a doubling) and 1000 runs: six lists of runs a size.
std::string ScanOfManyRuns(size_t& values)
{
    const size_t sizes = 337, runs = 1000;
    std::string text = "{\"test\":\"scan\",\"parameters\":{\"from_kb\":1,\"to_kb\":2097152,"
                       "\"steps_per_doubling\":16},\"runs\":1000,\"points\":[";
    for (size_t i = 0; i < sizes; ++i) {
        const std::string size = std::to_string(static_cast<uint64_t>(std::pow(2.0, i / 16.0)));
        text += std::string(i ? "," : "") + "{\"size_kb\":" + size + ",\"copy_mb_s\":20000.5,\"latency_ns\":4.25";
        for (const char* name : {"copy_mb_s_runs", "latency_ns_runs", "copy_repeats", "copy_us", "loads", "latency_us"}) {
            text += std::string(",\"") + name + "\":[";
            for (size_t r = 0; r < runs; ++r)
                text += (r ? "," : "") + std::to_string(1000 + r % 97) + ".25";
            text += "]";
        }
        text += "}";
    }
    values = sizes * (3 + 6 * runs);
    return text + "],\"warnings\":[]}\n";
}

}  // namespace

int main(int argc, char** argv)
{
    int rounds = 3;
    std::string keep;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--rounds")
            rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--keep")
            keep = argv[i + 1];
    }
    std::error_code error;
    const fs::path folder = BenchFolder(keep, "tarvolen-report-bench");
    if (folder.empty())
        return 1;

    const size_t limit = JsonLimits().maxBytes;
    BenchTable table({"report", "MiB", "keys", "report --html, 1 file (s)",
                      "report --html, 2 files (s)", "compare, 2 files (s)"});
    for (size_t share : {64, 16, 4, 1}) {
        size_t keys = 0;
        const std::string text = ManyKeysReport(limit / share - 4096, keys);
        const std::string stem = (folder / ("keys-1-" + std::to_string(share))).string();
        const std::string a = stem + "-a.json", b = stem + "-b.json", page = stem + ".html";
        if (!WriteWholeFile(a, text) || !WriteWholeFile(b, text)) {
            std::fprintf(stderr, "tarvolen-report-bench: %s cannot be written\n", a.c_str());
            return 1;
        }
        const double one = MedianSeconds(rounds, [&] { return RunReportCommand({a}, page) == kExitDone; });
        const double two = MedianSeconds(rounds, [&] { return RunReportCommand({a, b}, page) == kExitDone; });
        const double compared = MedianSeconds(rounds, [&] { return CompareFiles({a, b}); });
        table.AddRow({"1/" + std::to_string(share), Fixed(text.size() / 1048576.0, 2),
                      std::to_string(keys), Fixed(one, 3), Fixed(two, 3), Fixed(compared, 3)});
        if (keep.empty())
            for (const std::string& file : {a, b, page})
                fs::remove(file, error);
    }

    BenchTable commands({"report", "MiB", "values", "report --html, 1 file (s)", "page (MB)"});
    const size_t largestMatrix = static_cast<size_t>(std::sqrt((limit - 4096) / 36.0));
    for (size_t processors : {largestMatrix, size_t{256}, size_t{0}}) {
        size_t values = 0;
        const std::string text = processors ? C2cReport(processors, values) : ScanOfManyRuns(values);
        const std::string stem = (folder / ("largest-" + std::to_string(processors))).string();
        const std::string report = stem + ".json", page = stem + ".html";
        if (!WriteWholeFile(report, text)) {
            std::fprintf(stderr, "tarvolen-report-bench: %s cannot be written\n", report.c_str());
            return 1;
        }
        const double seconds = MedianSeconds(rounds, [&] { return RunReportCommand({report}, page) == kExitDone; });
        commands.AddRow({processors ? "c2c, " + std::to_string(processors) + " processors" : "scan, 337 sizes, 1000 runs",
                         Fixed(text.size() / 1048576.0, 2), std::to_string(values), Fixed(seconds, 3),
                         Fixed(fs::file_size(page, error) / 1e6, 1)});
        if (keep.empty())
            for (const std::string& file : {report, page})
                fs::remove(file, error);
    }
    if (keep.empty())
        fs::remove(folder, error);
    std::printf("report --html and compare over reports of many keys, median of %d rounds\n\n%s\n"
                "report --html of the largest c2c and scan reports\n\n%s",
                rounds, table.Render().c_str(), commands.Render().c_str());
    return 0;
}
