// tarvolen-fleet-bench: compare and report --html as a cluster's operator runs them over one
// scan report a node (the batch script's default scan, 1000 nodes, a few planted slow ones),
// beside compare of two scans of 1000 runs and of a group of 100 default scans. Each cell is
// the median of the rounds of the whole command in this process, reading the files and
// writing its output (standard output to the null device). It reports; it asserts nothing.
//
//   tarvolen-fleet-bench [--rounds N] [--nodes N] [--keep DIR]
//
// The reports are written into a fresh folder under the system's temporary one and removed
// at the end; --keep DIR writes them into DIR (which must exist) and leaves them there, for
// timing tarvolen-cli itself on the same files.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "bench/BenchFolder.h"
#include "bench/BenchTable.h"
#include "bench/FleetReports.h"
#include "bench/MedianSeconds.h"
#include "cli/CliExit.h"
#include "cli/InputFiles.h"
#include "cli/OutputFile.h"
#include "cli/compare/CompareCommand.h"
#include "cli/compare/CompareReports.h"
#include "cli/compare/GroupFormats.h"
#include "cli/report/ReportCommand.h"
#include "engine/statistics/SampleSummary.h"

namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
const char* const kNullDevice = "NUL";
#else
const char* const kNullDevice = "/dev/null";
#endif

// Standard output goes to the null device while one lives, so that a command's output costs
// its writing but does not flood the table.
class SilencedOutput
{
public:
    SilencedOutput()
    {
        std::fflush(stdout);
        m_saved = dup(1);
        const int null = open(kNullDevice, O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            close(null);
        }
    }
    ~SilencedOutput()
    {
        std::fflush(stdout);
        if (m_saved >= 0) {
            dup2(m_saved, 1);
            close(m_saved);
        }
    }
    SilencedOutput(const SilencedOutput&) = delete;
    SilencedOutput& operator=(const SilencedOutput&) = delete;

private:
    int m_saved = -1;
};

int CompareCommand(const std::vector<std::string>& files, CliFormat format)
{
    CompareRequest request;
    request.files = files;
    request.format = format;
    SilencedOutput silenced;
    return RunCompare(request);
}

struct Fleet
{
    std::vector<std::string> files;
    std::vector<size_t> planted;  // the nodes made slow
    size_t bytes = 0;
};

// 'count' node reports of 'scan' in 'folder', named as the batch script names them.
bool WriteFleet(const fs::path& folder, const std::string& prefix, size_t count, const FleetScan& scan,
                bool plant, Fleet& fleet)
{
    for (size_t node = 0; node < count; ++node) {
        const SlowNode slowness = plant ? PlantedSlowness(node, count) : SlowNode::None;
        if (slowness != SlowNode::None)
            fleet.planted.push_back(node);
        const std::string text = NodeReportJson(scan, node, slowness);
        const std::string path = (folder / (prefix + NodeFileName(node))).string();
        if (!WriteWholeFile(path, text)) {
            std::fprintf(stderr, "tarvolen-fleet-bench: %s cannot be written\n", path.c_str());
            return false;
        }
        fleet.files.push_back(path);
        fleet.bytes += text.size();
    }
    return true;
}

// Which nodes the group calls outliers in any figure: the planted ones found, and the others.
std::string OutlierLine(const Fleet& fleet)
{
    std::vector<ReportValue> reports;
    std::vector<std::string> names;
    std::string error;
    GroupedReports grouped;
    if (!LoadReports(fleet.files, reports, names, error) || !GroupReports(reports, names, grouped, error))
        return "the fleet could not be compared: " + error + "\n";
    const GroupResult group = CompareGroup(grouped, names);
    std::vector<bool> outlier(names.size(), false);
    for (const GroupFigure& f : group.figures)
        for (size_t i = 0; i < f.stats.members.size(); ++i)
            outlier[i] = outlier[i] || f.stats.members[i].outlier;
    size_t found = 0;
    for (size_t node : fleet.planted)
        found += outlier[node];
    const size_t others = static_cast<size_t>(std::count(outlier.begin(), outlier.end(), true)) - found;
    return "planted slow nodes named as outliers: " + std::to_string(found) + " of " +
           std::to_string(fleet.planted.size()) + "; other nodes named: " + std::to_string(others) + "\n";
}

std::string Budget(double seconds, double budget)
{
    const std::string limit = Fixed(budget, 0) + " s";
    return seconds < budget ? "under " + limit : "OVER " + limit;
}

std::string MiB(size_t bytes)
{
    return Fixed(static_cast<double>(bytes) / 1048576.0, 1);
}

}  // namespace

int main(int argc, char** argv)
{
    int rounds = 3;
    size_t nodes = 1000;
    std::string keep;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--rounds")
            rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--nodes")
            nodes = static_cast<size_t>(std::max(3, std::atoi(argv[i + 1])));
        else if (option == "--keep")
            keep = argv[i + 1];
    }
    std::error_code error;
    const fs::path folder = BenchFolder(keep, "tarvolen-fleet-bench");
    if (folder.empty())
        return 1;

    FleetScan defaultScan;  // the command's own: 4 KB to 512 MB, four steps a doubling
    defaultScan.fromKB = 4;
    defaultScan.toKB = 524288;
    defaultScan.stepsPerDoubling = 4;
    FleetScan longScan = defaultScan;
    longScan.runs = 1000;
    Fleet fleet, pair, hundred;
    if (!WriteFleet(folder, "", nodes, FleetScan(), true, fleet) ||
        !WriteFleet(folder, "long-", 2, longScan, false, pair) ||
        !WriteFleet(folder, "group-", 100, defaultScan, true, hundred))
        return 1;
    const std::string page = (folder / "fleet.html").string();

    BenchTable table({"work", "reports", "MiB read", "median s", "budget"});
    const std::string fleetName = std::to_string(nodes) + " node scans (16 KB to 64 MB, 13 sizes, 5 runs)";
    struct Row
    {
        std::string work;
        const Fleet* reports;
        double budget;
        std::function<bool()> run;
    };
    const Row rows[] = {
        {"compare, text: " + fleetName, &fleet, 5,
         [&] { return CompareCommand(fleet.files, CliFormat::Text) == kExitDone; }},
        {"compare, csv: " + fleetName, &fleet, 5,
         [&] { return CompareCommand(fleet.files, CliFormat::Csv) == kExitDone; }},
        {"compare, json: " + fleetName, &fleet, 5,
         [&] { return CompareCommand(fleet.files, CliFormat::Json) == kExitDone; }},
        {"report --html: " + fleetName, &fleet, 10,
         [&] { return RunReportCommand(fleet.files, page) == kExitDone; }},
        {"compare: two default scans (69 sizes) of 1000 runs", &pair, 2,
         [&] { return CompareCommand(pair.files, CliFormat::Text) == kExitDone; }},
        {"compare: 100 default scans (69 sizes, 5 runs)", &hundred, 5,
         [&] { return CompareCommand(hundred.files, CliFormat::Text) == kExitDone; }},
    };
    for (const Row& row : rows) {
        const double seconds = MedianSeconds(rounds, row.run);
        table.AddRow({row.work, std::to_string(row.reports->files.size()), MiB(row.reports->bytes),
                      Fixed(seconds, 3), Budget(seconds, row.budget)});
    }
    const size_t pageBytes = static_cast<size_t>(fs::file_size(page, error));
    const std::string found = OutlierLine(fleet);

    if (keep.empty())
        fs::remove_all(folder, error);
    std::printf("compare and report --html of a fleet, median of %d rounds\n\n%s\nthe page: %s MiB; %s",
                rounds, table.Render().c_str(), MiB(pageBytes).c_str(), found.c_str());
    return 0;
}
