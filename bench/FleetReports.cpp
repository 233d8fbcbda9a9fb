// A fleet's node reports: the scan's own report writer over made-up runs of a plausible
// memory hierarchy.
#include "bench/FleetReports.h"

#include <cmath>
#include <cstdio>

#include "cli/machine/MachineSection.h"
#include "cli/machine/RunStart.h"
#include "cli/scan/ScanFormats.h"
#include "engine/hierarchy/LevelReconciliation.h"
#include "engine/hierarchy/ScanLevels.h"
#include "engine/hierarchy/ScanSizes.h"
#include "engine/statistics/Splitmix64.h"

namespace {

// The curve of a typical node: 48 KB L1, 1 MB L2, 32 MB L3. The copy's two blocks leave a
// level at half its size; the chain's one block at its size.
const uint32_t kLastLevelKB = 32768;

double CopyMBs(uint32_t kb)
{
    return 2 * kb <= 48 ? 200000 : 2 * kb <= 1024 ? 235000 : 2 * kb <= kLastLevelKB ? 120000 : 52000;
}

double LatencyNs(uint32_t kb)
{
    return kb <= 48 ? 0.97 : kb <= 1024 ? 3.4 : kb <= kLastLevelKB ? 12 : 120;
}

// Uniform in [-1, 1).
double Spread(Splitmix64& random)
{
    return static_cast<double>(random.Next() >> 11) / 4503599627370496.0 - 1;
}

// About normal, of standard deviation 1: a sum of four uniforms, scaled.
double Scatter(Splitmix64& random)
{
    double sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += Spread(random);
    return sum * std::sqrt(3.0 / 4);
}

// A run that took about 25 ms, as the scan sizes its repeats.
uint64_t RepeatsFor(double megabytesEach, double mbs)
{
    return static_cast<uint64_t>(std::max(1.0, std::round(0.025 * mbs / megabytesEach)));
}

}  // namespace

SlowNode PlantedSlowness(size_t node, size_t nodes)
{
    if (nodes < 10)
        return SlowNode::None;
    if (node == nodes * 137 / 1000)
        return SlowNode::MemoryCopy;
    if (node == nodes * 512 / 1000)
        return SlowNode::MemoryLatency;
    if (node == nodes * 901 / 1000)
        return SlowNode::Everything;
    return SlowNode::None;
}

std::string NodeFileName(size_t node)
{
    char name[32];
    std::snprintf(name, sizeof name, "node%04zu.json", node + 1);
    return name;
}

std::string NodeReportJson(const FleetScan& scan, size_t node, SlowNode slowness)
{
    Splitmix64 random(0x466c656574ull + node * 0x10001);
    // A healthy node is within a few percent of the others: its own speed, then each size's.
    const double nodeSpeed = 1 + 0.015 * Scatter(random);
    ScanReport report;
    report.fromKB = scan.fromKB;
    report.toKB = scan.toKB;
    report.stepsPerDoubling = scan.stepsPerDoubling;
    report.runs = scan.runs;
    for (uint32_t kb : ScanSizesKB(scan.fromKB, scan.toKB, scan.stepsPerDoubling)) {
        const bool inMemory = kb > kLastLevelKB;
        double copy = CopyMBs(kb) * nodeSpeed * (1 + 0.005 * Scatter(random));
        double latency = LatencyNs(kb) / nodeSpeed * (1 + 0.005 * Scatter(random));
        if ((slowness == SlowNode::MemoryCopy && inMemory))
            copy *= 0.7;
        if (slowness == SlowNode::MemoryLatency && inMemory)
            latency *= 1.5;
        if (slowness == SlowNode::Everything) {
            copy *= 0.85;
            latency /= 0.85;
        }
        ScanPoint point;
        point.sizeKB = kb;
        const uint64_t repeats = RepeatsFor(ScanCopyMegabytes(kb, 1), copy);
        const uint64_t loads = static_cast<uint64_t>(0.025e9 / latency);
        for (int run = 0; run < scan.runs; ++run) {
            const double runCopy = copy * (1 + 0.01 * Scatter(random));
            const double runLatency = latency * (1 + 0.01 * Scatter(random));
            point.copyRepeats.push_back(repeats);
            point.copyNs.push_back(static_cast<uint64_t>(ScanCopyMegabytes(kb, repeats) / runCopy * 1e9));
            point.loads.push_back(loads);
            point.chaseNs.push_back(static_cast<uint64_t>(static_cast<double>(loads) * runLatency));
        }
        report.points.push_back(point);
    }
    const ThisRunMachine& machine = ThisMachine();
    DescribeScanLevels(report, ReportedLevelsOf(machine.description.topology), machine.processor.cacheSource);

    MachineDescription description = machine.description;
    description.commandLine = "tarvolen-cli scan --from " + std::to_string(scan.fromKB) + " --to " +
                              std::to_string(scan.toKB) + " --steps-per-doubling " +
                              std::to_string(scan.stepsPerDoubling) + " --repeat " +
                              std::to_string(scan.runs) + " --format json";
    ScanReportHead head;
    head.machine = MachineSection(description, machine.processor.caches);
    return RenderScanJson(report, head);
}
