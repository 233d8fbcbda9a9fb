// The latency command's loop over page sizes, sizes and chain counts.
#include "engine/latency/LatencySweep.h"

#include <algorithm>
#include <limits>

#include "engine/latency/ChainLatency.h"
#include "engine/latency/ChainSet.h"

namespace {

// Times pointer chases through a block of each requested size, in one pass over small pages and
// one over huge pages. For each size it maps a block, estimates one chain's time per load, times
// one chain as the reference, then adds a row for each requested chain count. A block that is not
// there, or not wholly huge when it should be, adds a warning in place of rows. A figure that
// could not be measured is NaN in its row.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string Kb(uint64_t kb)
{
    return std::to_string(kb) + " KB";
}

void MeasureSize(const LatencySweepRequest& request, uint32_t sizeKB, bool huge, LatencySweep& sweep)
{
    const size_t bytes = static_cast<size_t>(sizeKB) * 1024;
    HugePageBlock block = huge ? request.mapHuge(bytes) : MapSmallPageBlock(bytes);
    if (block.base == nullptr) {
        sweep.warnings.push_back(Kb(sizeKB) + (huge ? " in huge pages" : " in small pages") +
                                 ": no memory for the block (" + block.refusal + "); not measured");
        UnmapHugePageBlock(block);
        return;
    }
    if (huge && !block.AllHuge()) {
        sweep.warnings.push_back(Kb(sizeKB) + " in huge pages refused (" + block.refusal +
                                 "); not measured in huge pages");
        UnmapHugePageBlock(block);
        return;
    }
    if (huge)
        sweep.hugeObtained = true;
    const ChainLatency estimate = MeasureChainLatency(block.base, bytes, 1, 1024, 5);
    // Falling back to 1 ns keeps the division in loadsFor finite when the estimate failed or came
    // out as zero.
    const double estimateNs = estimate.measured && estimate.nsPerLoad > 0 ? estimate.nsPerLoad : 1.0;
    const auto loadsFor = [&](int chains) {
        // With a 50000 ns round and an estimate of 100 ns, one chain gets 501 loads and four
        // chains get 2001; minLoads is the floor.
        const double loads = request.roundNs / estimateNs * chains;
        return std::max<uint64_t>(request.minLoads, static_cast<uint64_t>(loads) + 1);
    };
    const ChainLatency one = MeasureChainLatency(block.base, bytes, 1, loadsFor(1), request.rounds);
    for (int chains : request.chains) {
        const ChainLatency many =
            chains == 1 ? one
                        : MeasureChainLatency(block.base, bytes, chains, loadsFor(chains), request.rounds);
        LatencyRow row;
        row.sizeKB = sizeKB;
        row.hugePages = huge;
        row.hugeKB = block.hugeBytes / 1024;
        row.chains = chains;
        row.nsPerLoad = many.measured ? many.nsPerLoad : kNaN;
        row.missesInFlight = one.measured && many.measured
                                 ? EffectiveMissesInFlight(one.nsPerLoad, many.nsPerLoad)
                                 : kNaN;
        row.loadsPerRound = many.loadsPerRound;
        sweep.rows.push_back(row);
    }
    UnmapHugePageBlock(block);
}

}  // namespace

uint32_t SmallestLatencySizeKB(const std::vector<int>& chains)
{
    // Starting from 1 gives an empty list the size for a single chain. The division below rounds
    // up to whole KB.
    int most = 1;
    for (int c : chains)
        most = std::max(most, c);
    const uint64_t bytes = 2 * kChainSetLineBytes * static_cast<uint64_t>(most);
    return static_cast<uint32_t>((bytes + 1023) / 1024);
}

LatencySweep RunLatencySweep(const LatencySweepRequest& request)
{
    LatencySweep sweep;
    sweep.pagesRequested = PageSizesName(request.pages);
    for (int pass = 0; pass < 2; ++pass) {
        const bool huge = pass == 1;
        if ((huge && request.pages == PageSizes::Small) || (!huge && request.pages == PageSizes::Huge))
            continue;
        for (int kb : request.sizesKB)
            MeasureSize(request, static_cast<uint32_t>(kb), huge, sweep);
    }
    return sweep;
}
