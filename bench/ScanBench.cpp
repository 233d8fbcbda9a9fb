// The scan beside independent references, side by side in one run, and the default scan's
// time. It reports; it asserts nothing.
#include "bench/Sections.h"

#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/BenchTable.h"
#include "bench/ScanReferences.h"
#include "cli/CommandLine.h"
#include "engine/machine/ProcessorInfo.h"
#include "cli/runs/Report.h"
#include "engine/hierarchy/ScanLevels.h"
#include "engine/hierarchy/ScanRunner.h"

namespace {

// One size measured by the scan's own code, as a scan of that size alone.
ScanPoint ScanAt(uint32_t kb)
{
    SystemServices services;
    const ScanReport report =
        RunScan({static_cast<int>(kb), static_cast<int>(kb), 1, 1}, services, nullptr);
    return report.points.empty() ? ScanPoint() : report.points.front();
}

// Adds a row: the scan's figure and the reference's at one size, run by run in turn, so that
// whatever else the machine does weighs on both alike.
template <typename ScanFigure, typename ReferenceFigure>
void CompareAt(BenchTable& table, const std::string& name, int runs, int decimals,
               ScanFigure scanFigure, ReferenceFigure referenceFigure)
{
    std::vector<double> scans;
    std::vector<double> references;
    for (int run = 0; run < runs; ++run) {
        scans.push_back(scanFigure());
        references.push_back(referenceFigure());
    }
    const double scan = MedianOf(scans);
    const double reference = MedianOf(references);
    const double ratio = scan / reference;
    table.AddRow({name, Fixed(scan, decimals), Fixed(reference, decimals), Fixed(ratio, 3),
                  ratio >= 0.9 && ratio <= 1.1 ? "within 10 %" : "OUTSIDE 10 %"});
}

}  // namespace

std::string ScanSection(int runs, bool defaultScan)
{
    BenchTable table({"measurement", "scan", "reference", "scan/reference", "verdict"});
    for (uint32_t kb : {16u, 512u, 16384u})
        CompareAt(table, "copy " + std::to_string(kb) + " KB (MB/s)", runs, 1,
                  [kb] { return ScanAt(kb).CopyMedian(); },
                  [kb] { return ReferencePingPongMBs(size_t(kb) * 1024); });
    // The program's kernel moves the 0 to 3 bytes left over with REP MOVSB, even when there
    // are none; in 32-bit code some processors take long over such an empty move.
    CompareAt(table, "copy 16 KB (MB/s), both with REP MOVSB", runs, 1,
              [] { return ScanAt(16).CopyMedian(); },
              [] { return ReferencePingPongMBs(16 * 1024, true); });
    for (uint32_t kb : {16u, 256u, 8192u, 262144u})
        CompareAt(table, "latency " + std::to_string(kb) + " KB (ns)", runs, 2,
                  [kb] { return ScanAt(kb).LatencyMedian(); },
                  [kb] { return ReferenceChaseNs(size_t(kb) * 1024); });
    std::string out = "5. Scan against independent references (medians of " + std::to_string(runs) +
                      " runs)\n\n" + table.Render() +
                      "\nscan: the scan's own code at that size alone (fresh blocks, touched, warmed up,\n"
                      "repeated to 20 ms); reference: REP MOVSD ping-pong or a C++ pointer chase of a\n"
                      "Fisher-Yates order, on blocks of its own, timed with std::chrono's steady clock;\n"
                      "\"both with REP MOVSB\": the reference also moves the bytes left over (none) after\n"
                      "each REP MOVSD, as the program's kernel does.\n";
    out += "\n" + ThreadsTable(runs);

    if (defaultScan) {
        const auto start = std::chrono::steady_clock::now();
        const CliOptions defaults;
        SystemServices services;
        ScanReport report = RunScan(
            {defaults.fromKB, defaults.toKB, defaults.stepsPerDoubling, 1}, services, nullptr);
        const ProcessorInfo processor = DetectProcessor();
        DescribeScanLevels(report, processor.caches, processor.cacheSource);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        out += "\nThe default scan (" + std::to_string(defaults.fromKB) + " KB to " +
               std::to_string(report.points.empty() ? 0 : report.points.back().sizeKB) + " KB, " +
               std::to_string(defaults.stepsPerDoubling) + " steps a doubling, " +
               std::to_string(report.points.size()) + " sizes): " +
               Fixed(seconds, 1) + " s (target: under 60 s)\n";
        for (const ScanLevel& level : report.levels)
            out += "  L" + std::to_string(level.level) + ": measured " + std::to_string(level.measuredKB) +
                   " KB, reported " + std::to_string(level.reportedKB) + " KB, " + Fixed(level.latencyNs, 2) +
                   " ns\n";
    }
    return out;
}
