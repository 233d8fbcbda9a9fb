// The latency building blocks beside an independent chase in huge pages, small against huge
// pages (the TLB's share), the misses in flight and a line between two processors.
#include "bench/Sections.h"

#include <algorithm>
#include <string>
#include <vector>

#include "bench/BenchTable.h"
#include "bench/LatencyReferences.h"
#include "cli/runs/Report.h"
#include "engine/hierarchy/ScanRunner.h"
#include "engine/latency/ChainLatency.h"
#include "engine/latency/CoreToCore.h"
#include "engine/machine/Pinning.h"
#include "engine/pages/HugePages.h"

namespace {

const size_t kKB = 1024;
const size_t kMainMemoryBytes = 256 * kKB * kKB;

// Short rounds, many of them: on a shared machine a round that the scheduler interrupts
// counts the other programs' time. Rounds of 50 us are seldom interrupted (the scheduler's
// slices last milliseconds), so their median leaves that time out; the clock's own cost
// (some tens of ns) stays below 0.1 % of a round.
const int kRounds = 201;
const double kRoundNs = 50e3;

// Loads for one round of about kRoundNs, from a first short estimate.
uint64_t LoadsForARound(void* block, size_t bytes, int chains)
{
    const ChainLatency estimate = MeasureChainLatency(block, bytes, chains, 1024, 9);
    const double ns = estimate.measured && estimate.nsPerLoad > 0 ? estimate.nsPerLoad : 1.0;
    return static_cast<uint64_t>(kRoundNs / ns) + 1;
}

// ns per load of 'chains' chains in a fresh block of this program's own, huge or small pages.
double OursNs(size_t bytes, bool huge, int chains, uint64_t& hugeBytes)
{
    HugePageBlock block = huge ? MapHugePageBlock(bytes) : MapSmallPageBlock(bytes);
    if (!block.base)
        return 0;
    hugeBytes = block.hugeBytes;
    const uint64_t loads = LoadsForARound(block.base, bytes, chains);
    const ChainLatency latency = MeasureChainLatency(block.base, bytes, chains, loads, kRounds);
    UnmapHugePageBlock(block);
    return latency.measured ? latency.nsPerLoad : 0;
}

std::string SizeName(size_t bytes)
{
    return bytes >= kKB * kKB ? std::to_string(bytes / (kKB * kKB)) + " MB" : std::to_string(bytes / kKB) + " KB";
}

std::string Verdict(double ratio)
{
    return ratio >= 0.9 && ratio <= 1.1 ? "within 10 %" : "OUTSIDE 10 %";
}

std::string HugeShare(uint64_t hugeBytes, size_t bytes)
{
    const size_t mapped = (bytes + 2 * kKB * kKB - 1) / (2 * kKB * kKB) * (2 * kKB * kKB);
    return Fixed(100.0 * static_cast<double>(hugeBytes) / static_cast<double>(mapped), 0) + " %";
}

// Our chain and the reference in huge pages at a few sizes, run by run in turn.
std::string HugePageTable(int runs)
{
    BenchTable table({"size", "ours (ns)", "reference (ns)", "ours/reference", "verdict", "huge pages ours / ref"});
    for (size_t bytes : {16 * kKB, 256 * kKB, 8 * kKB * kKB, kMainMemoryBytes}) {
        std::vector<double> ours;
        std::vector<double> references;
        uint64_t oursHuge = 0;
        uint64_t referenceHuge = 0;
        for (int run = 0; run < runs; ++run) {
            ours.push_back(OursNs(bytes, true, 1, oursHuge));
            const ReferenceChase reference = ReferenceHugeChase(bytes, true);
            references.push_back(reference.nsPerLoad);
            referenceHuge = reference.hugeBytes;
        }
        const double ratio = MedianOf(ours) / MedianOf(references);
        table.AddRow({SizeName(bytes), Fixed(MedianOf(ours), 2), Fixed(MedianOf(references), 2), Fixed(ratio, 3),
                      Verdict(ratio), HugeShare(oursHuge, bytes) + " / " + HugeShare(referenceHuge, bytes)});
    }
    return table.Render();
}

// The scan itself (its chain, timing and huge-page blocks) at one size, 'pages' asked for:
// its median huge-page latency, and the small-page one where measured.
ScanPoint ScanAt(size_t bytes, PageSizes pages)
{
    const int kb = static_cast<int>(bytes / kKB);
    ScanRequest request = {kb, kb, 1, 5};
    request.pages = pages;
    const ScanReport report = RunScanOnThisMachine(request, 1, nullptr);
    return report.points.empty() ? ScanPoint() : report.points.back();
}

// The scan's huge-page latency beside the reference in huge pages, run by run in turn, and
// the scan's TLB share at 256 MB.
std::string ScanHugePageTable(int runs)
{
    BenchTable table({"size", "scan huge (ns)", "reference (ns)", "scan/reference", "verdict", "scan block huge"});
    for (size_t bytes : {16 * kKB, 256 * kKB, 8 * kKB * kKB, kMainMemoryBytes}) {
        std::vector<double> scan;
        std::vector<double> references;
        uint64_t scanHuge = 0;
        for (int run = 0; run < runs; ++run) {
            const ScanPoint point = ScanAt(bytes, PageSizes::Huge);
            scan.push_back(point.HugeLatencyMedian());
            scanHuge = point.hugeBytes;
            references.push_back(ReferenceHugeChase(bytes, true).nsPerLoad);
        }
        const double ratio = MedianOf(scan) / MedianOf(references);
        table.AddRow({SizeName(bytes), Fixed(MedianOf(scan), 2), Fixed(MedianOf(references), 2), Fixed(ratio, 3),
                      Verdict(ratio), HugeShare(scanHuge, bytes)});
    }
    std::string out = table.Render();
    std::vector<double> small, huge, tlb;
    for (int run = 0; run < runs; ++run) {
        const ScanPoint point = ScanAt(kMainMemoryBytes, PageSizes::Both);
        small.push_back(point.LatencyMedian());
        huge.push_back(point.HugeLatencyMedian());
        tlb.push_back(point.TlbNs());
    }
    BenchTable share({"scan, 256 MB", "small pages (ns)", "huge pages (ns)", "TLB share (ns)", "TLB share"});
    share.AddRow({"--pages both", Fixed(MedianOf(small), 2), Fixed(MedianOf(huge), 2), Fixed(MedianOf(tlb), 2),
                  Fixed(100.0 * MedianOf(tlb) / MedianOf(small), 1) + " %"});
    return out + "\n" + share.Render();
}

// Small against huge pages in main memory, ours and the reference's, run by run in turn.
std::string TlbTable(int runs)
{
    std::vector<double> figures[4];
    uint64_t ignored = 0;
    for (int run = 0; run < runs; ++run) {
        figures[0].push_back(OursNs(kMainMemoryBytes, false, 1, ignored));
        figures[1].push_back(OursNs(kMainMemoryBytes, true, 1, ignored));
        figures[2].push_back(ReferenceHugeChase(kMainMemoryBytes, false).nsPerLoad);
        figures[3].push_back(ReferenceHugeChase(kMainMemoryBytes, true).nsPerLoad);
    }
    BenchTable table({"256 MB", "small pages (ns)", "huge pages (ns)", "TLB share (ns)", "TLB share"});
    for (int who = 0; who < 2; ++who) {
        const double small = MedianOf(figures[2 * who]);
        const double huge = MedianOf(figures[2 * who + 1]);
        table.AddRow({who == 0 ? "ours" : "reference", Fixed(small, 2), Fixed(huge, 2), Fixed(small - huge, 2),
                      Fixed(100.0 * (small - huge) / small, 1) + " %"});
    }
    return table.Render();
}

// ns per load and misses in flight for 1 to 64 chains in one huge-page block in main memory.
std::string ChainsTable(int runs)
{
    const int counts[] = {1, 2, 4, 8, 16, 32, 64};
    HugePageBlock block = MapHugePageBlock(kMainMemoryBytes);
    if (!block.base)
        return "no memory for the chains' block\n";
    std::vector<std::vector<double>> figures(sizeof counts / sizeof counts[0]);
    for (int run = 0; run < runs; ++run) {
        for (size_t i = 0; i < figures.size(); ++i)
            figures[i].push_back(MeasureChainLatency(block.base, kMainMemoryBytes, counts[i],
                                                     LoadsForARound(block.base, kMainMemoryBytes, counts[i]),
                                                     kRounds).nsPerLoad);
    }
    BenchTable table({"chains", "ns per load", "misses in flight"});
    const double one = MedianOf(figures[0]);
    for (size_t i = 0; i < figures.size(); ++i)
        table.AddRow({std::to_string(counts[i]), Fixed(MedianOf(figures[i]), 2),
                      Fixed(EffectiveMissesInFlight(one, MedianOf(figures[i])), 2)});
    std::string out = table.Render();
    out += "(block: " + HugeShare(block.hugeBytes, kMainMemoryBytes) + " in huge pages" +
           (block.refusal.empty() ? "" : "; " + block.refusal) + ")\n";
    UnmapHugePageBlock(block);
    return out;
}

// Both directions between the first two processors: the median of each run's median, the
// runs' lowest and highest median (stability), and the last run's p10 and p90 (spread).
std::string CoreToCoreTable(int runs)
{
    const std::vector<int> processors = AllowedProcessors();
    if (processors.size() < 2)
        return "one processor: no line to move\n";
    BenchTable table({"from -> to", "kind", "one way (ns)", "runs' lowest", "runs' highest", "p10", "p90"});
    for (int direction = 0; direction < 2; ++direction) {
        const int from = processors[direction];
        const int to = processors[1 - direction];
        std::vector<double> cas;
        std::vector<double> store;
        CoreToCoreLatency last;
        for (int run = 0; run < runs; ++run) {
            last = MeasureCoreToCore(from, to, kCoreToCoreSamples, kCoreToCoreRoundTripsPerSample);
            if (!last.measured)
                return last.refusal + "\n";
            cas.push_back(last.casNs.median);
            store.push_back(last.storeNs.median);
        }
        const std::string pair = std::to_string(from) + " -> " + std::to_string(to);
        for (int kind = 0; kind < 2; ++kind) {
            std::vector<double>& medians = kind == 0 ? cas : store;
            const SampleSpread& spread = kind == 0 ? last.casNs : last.storeNs;
            table.AddRow({pair, kind == 0 ? "lock cmpxchg" : "store/load", Fixed(MedianOf(medians), 1),
                          Fixed(*std::min_element(medians.begin(), medians.end()), 1),
                          Fixed(*std::max_element(medians.begin(), medians.end()), 1), Fixed(spread.p10, 1),
                          Fixed(spread.p90, 1)});
        }
    }
    return table.Render();
}

}  // namespace

std::string LatencySection(int runs)
{
    std::string out = "6. Latency in huge pages, the TLB's share, misses in flight, core to core (medians of " +
                      std::to_string(runs) + " interleaved runs)\n\n";
    out += HugePageTable(runs);
    out += "\nours: engine/pages' block and engine/latency's chain kernel (1 chain, precise clock);\n"
           "reference: its own 2 MB-aligned mmap with madvise, a std::shuffle cycle, a C++ chase loop,\n"
           "std::chrono; each a median of 201 rounds of about 50 us per run; huge pages: the share of\n"
           "the block in huge pages.\n\n";
    out += ScanHugePageTable(runs);
    out += "\nscan: the scan's own chain and timing (RunScanOnThisMachine, --pages huge, one size,\n"
           "5 measurements of at least 20 ms, their median); reference as above.\n\n";
    out += TlbTable(runs);
    out += "\nTLB share: small pages minus huge pages, the same chain in the same size of block.\n\n";
    out += ChainsTable(runs);
    out += "misses in flight: ns per load of 1 chain / ns per load of N chains, 256 MB, huge pages.\n\n";
    out += CoreToCoreTable(runs);
    out += "one way: a round trip's time / 2, samples of 100 round trips, 300 samples a run.\n";
    return out;
}
