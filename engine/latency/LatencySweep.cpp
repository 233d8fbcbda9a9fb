// The latency command's loop over page sizes, sizes and chain counts.
#include "engine/latency/LatencySweep.h"

#include <algorithm>
#include <limits>

#include "engine/latency/ChainLatency.h"
#include "engine/latency/ChainSet.h"

namespace {

// Marks a figure that was not measured, so that it can't be taken for a time of 0.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string Kb(uint64_t kb)
{
    return std::to_string(kb) + " KB";
}

// A size's block: in huge pages from the request's mapper, or fresh in small pages from the
// services (and then touched by the chains' first pass before anything is timed).
struct SizeBlock
{
    SizeBlock(const LatencySweepRequest& request, MeasurementServices& from, size_t size, bool huge)
        : services(from), bytes(size)
    {
        if (huge) {
            block = request.mapHuge(size);
        } else {
            block.base = from.MapFreshSmallPages(size);
            block.mappedBytes = size;
            // The refusal is filled in on success as well, because it then tells why the block has
            // no huge pages.
            block.refusal = block.base ? "small pages asked for" : "no memory for " + Kb(size / 1024);
            fresh = block.base != nullptr;
        }
    }
    ~SizeBlock()
    {
        // Memory goes back the way it came: 'fresh' is true only for a block that
        // MapFreshSmallPages really delivered.
        if (fresh)
            services.UnmapFresh(block.base, bytes);
        else
            UnmapHugePageBlock(block);
    }
    // A copy would release the same block a second time in its destructor.
    SizeBlock(const SizeBlock&) = delete;
    SizeBlock& operator=(const SizeBlock&) = delete;

    MeasurementServices& services;
    size_t bytes;
    HugePageBlock block;
    bool fresh = false;
};

void MeasureSize(const LatencySweepRequest& request, MeasurementServices& services, uint32_t sizeKB, bool huge,
                 LatencySweep& sweep)
{
    const size_t bytes = static_cast<size_t>(sizeKB) * 1024;
    SizeBlock sized(request, services, bytes, huge);
    const HugePageBlock& block = sized.block;
    if (block.base == nullptr) {
        sweep.warnings.push_back(Kb(sizeKB) + (huge ? " in huge pages" : " in small pages") +
                                 ": no memory for the block (" + block.refusal + "); not measured");
        return;
    }
    // A block only partly in huge pages is given up as well, since its times would mix both page
    // sizes. The destructor of 'sized' releases it on this return.
    if (huge && !block.AllHuge()) {
        sweep.warnings.push_back(Kb(sizeKB) + " in huge pages refused (" + block.refusal +
                                 "); not measured in huge pages");
        return;
    }
    if (huge)
        sweep.hugeObtained = true;
    // A short trial with one chain, at least 1024 loads in each of 5 rounds, whose only use is to
    // size the real rounds below.
    const ChainLatency estimate = MeasureChainLatency(block.base, bytes, 1, 1024, 5, services);
    // The fallback of 1 ns keeps the division in loadsFor valid when the trial gave no positive
    // time.
    const double estimateNs = estimate.measured && estimate.nsPerLoad > 0 ? estimate.nsPerLoad : 1.0;
    const auto loadsFor = [&](int chains) {
        // Scaled by the chain count because overlapping chains finish more loads in the same time.
        // With roundNs 1000000, an estimate of 100 ns and 4 chains this gives 40000 loads, about
        // one roundNs if the chains overlap perfectly and up to four if they don't.
        const double loads = request.roundNs / estimateNs * chains;
        return std::max<uint64_t>(request.minLoads, static_cast<uint64_t>(loads) + 1);
    };
    // Measured even when the request does not list 1 chain, because each row's misses in flight
    // are relative to it.
    const ChainLatency one = MeasureChainLatency(block.base, bytes, 1, loadsFor(1), request.rounds, services);
    for (int chains : request.chains) {
        // For 1 chain the same measurement is reused, so its ratio is exactly 1 when the time is
        // positive.
        const ChainLatency many =
            chains == 1 ? one
                        : MeasureChainLatency(block.base, bytes, chains, loadsFor(chains), request.rounds, services);
        LatencyRow row;
        row.sizeKB = sizeKB;
        row.hugePages = huge;
        row.hugeKB = block.hugeBytes / 1024;
        row.chains = chains;
        // A chain count that could not be measured still gets its row, with NaN for both figures
        // and 0 loads per round.
        row.nsPerLoad = many.measured ? many.nsPerLoad : kNaN;
        row.missesInFlight = one.measured && many.measured
                                 ? EffectiveMissesInFlight(one.nsPerLoad, many.nsPerLoad)
                                 : kNaN;
        row.loadsPerRound = many.loadsPerRound;
        sweep.rows.push_back(row);
    }
}

}  // namespace

uint32_t SmallestLatencySizeKB(const std::vector<int>& chains)
{
    int most = 1;
    for (int c : chains)
        most = std::max(most, c);
    // Each chain needs at least two lines to form a cycle. 64 chains need 2 × 64 × 64 = 8192
    // bytes, so 8 KB; one chain needs 128 bytes, rounded up to 1 KB.
    const uint64_t bytes = 2 * kChainSetLineBytes * static_cast<uint64_t>(most);
    return static_cast<uint32_t>((bytes + 1023) / 1024);
}

LatencySweep RunLatencySweep(const LatencySweepRequest& request)
{
    LatencySweep sweep;
    sweep.pagesRequested = PageSizesName(request.pages);
    SystemServices system;
    MeasurementServices& services = request.services ? *request.services : system;
    // Small pages come first, then huge ones. A request for neither kind alone runs both passes,
    // so all its small-page rows precede the huge-page rows.
    for (int pass = 0; pass < 2; ++pass) {
        const bool huge = pass == 1;
        if ((huge && request.pages == PageSizes::Small) || (!huge && request.pages == PageSizes::Huge))
            continue;
        for (int kb : request.sizesKB)
            MeasureSize(request, services, static_cast<uint32_t>(kb), huge, sweep);
    }
    return sweep;
}
