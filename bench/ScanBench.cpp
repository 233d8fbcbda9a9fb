// The scan beside independent references, side by side in one run, and the default scan's
// time. It reports; it asserts nothing.
#include "bench/Sections.h"

#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/BenchTable.h"
#include "bench/ScanReferences.h"
#include "cli/ProcessorInfo.h"
#include "cli/Report.h"
#include "cli/ScanLevels.h"
#include "cli/ScanRunner.h"

namespace {

// One size measured by the scan's own code, as a scan of that size alone.
ScanPoint ScanAt(uint32_t kb)
{
    const ScanReport report = RunScan({static_cast<int>(kb), static_cast<int>(kb), 1, 1},
                                      RealScanServices(), nullptr);
    return report.points.empty() ? ScanPoint() : report.points.front();
}

std::string Verdict(double ratio)
{
    return ratio >= 0.9 && ratio <= 1.1 ? "within 10 %" : "OUTSIDE 10 %";
}

struct Pair
{
    std::vector<double> scan;
    std::vector<double> reference;
};

}  // namespace

std::string ScanSection(int runs, bool defaultScan)
{
    BenchTable table({"measurement", "scan", "reference", "scan/reference", "verdict"});
    // Interleaved run by run, so that whatever else the machine does weighs on both alike.
    for (uint32_t kb : {16u, 512u, 16384u}) {
        Pair pair;
        for (int run = 0; run < runs; ++run) {
            pair.scan.push_back(ScanAt(kb).CopyMedian());
            pair.reference.push_back(ReferencePingPongMBs(size_t(kb) * 1024));
        }
        const double scan = MedianOf(pair.scan);
        const double reference = MedianOf(pair.reference);
        table.AddRow({"copy " + std::to_string(kb) + " KB (MB/s)", Fixed(scan, 1), Fixed(reference, 1),
                      Fixed(scan / reference, 3), Verdict(scan / reference)});
    }
    for (uint32_t kb : {16u, 256u, 8192u, 262144u}) {
        Pair pair;
        for (int run = 0; run < runs; ++run) {
            pair.scan.push_back(ScanAt(kb).LatencyMedian());
            pair.reference.push_back(ReferenceChaseNs(size_t(kb) * 1024));
        }
        const double scan = MedianOf(pair.scan);
        const double reference = MedianOf(pair.reference);
        table.AddRow({"latency " + std::to_string(kb) + " KB (ns)", Fixed(scan, 2), Fixed(reference, 2),
                      Fixed(scan / reference, 3), Verdict(scan / reference)});
    }
    std::string out = "5. Scan against independent references (medians of " + std::to_string(runs) +
                      " runs)\n\n" + table.Render() +
                      "\nscan: the scan's own code at that size alone (fresh blocks, touched, warmed up,\n"
                      "repeated to 20 ms); reference: REP MOVSD ping-pong or a C++ pointer chase of a\n"
                      "Fisher-Yates order, on blocks of its own, timed with std::chrono's steady clock.\n";

    if (defaultScan) {
        const auto start = std::chrono::steady_clock::now();
        ScanReport report = RunScan({4, 524288, 4, 1}, RealScanServices(), nullptr);
        const ProcessorInfo processor = DetectProcessor();
        DescribeScanLevels(report, processor.caches, processor.cacheSource);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        out += "\nThe default scan (4 KB to " + std::to_string(report.points.empty() ? 0 : report.points.back().sizeKB) +
               " KB, 4 steps a doubling, " + std::to_string(report.points.size()) + " sizes): " +
               Fixed(seconds, 1) + " s (target: under 60 s)\n";
        for (const ScanLevel& level : report.levels)
            out += "  L" + std::to_string(level.level) + ": measured " + std::to_string(level.measuredKB) +
                   " KB, reported " + std::to_string(level.reportedKB) + " KB, " + Fixed(level.latencyNs, 2) +
                   " ns\n";
    }
    return out;
}
