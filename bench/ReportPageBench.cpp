// tarvolen-report-bench: `report --html` and `compare` over the largest report the reader
// takes (16 MiB, most of it keys: a parameters object and three measurements of many members
// each), and over a quarter, a sixteenth and a 64th of it, so that the table shows how the
// time grows with the keys. Each cell is the median of the rounds, in seconds. Asserts nothing.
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
#include "cli/compare/JsonReader.h"
#include "cli/compare/ReportMachine.h"
#include "cli/report/ReportCommand.h"
#include "engine/statistics/SampleSummary.h"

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
    std::vector<JsonValue> reports;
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
    if (keep.empty())
        fs::remove(folder, error);
    std::printf("report --html and compare over reports of many keys, median of %d rounds\n\n%s",
                rounds, table.Render().c_str());
    return 0;
}
