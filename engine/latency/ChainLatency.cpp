// Timing the chain kernels.
#include "engine/latency/ChainLatency.h"

#include <algorithm>
#include <vector>

#include "engine/latency/ChainKernels.h"
#include "engine/latency/ChainSet.h"
#include "engine/latency/SampleSpread.h"

namespace {

// The seed is constant, and LinkChainSet gives the same cycles for the same seed, so repeated runs
// walk a block in the same order.
const uint64_t kChainSeed = 0x7a72766f6c656eull;

// Division rounded up, and at least one turn even for 0 loads, so a timed round always has loads
// to divide by. With 64 loads per turn, 1000 loads become 1063 / 64 = 16 turns, which is 1024
// loads.
uint64_t TurnsFor(uint64_t loads, uint64_t loadsPerTurn)
{
    return std::max<uint64_t>(1, (loads + loadsPerTurn - 1) / loadsPerTurn);
}

}  // namespace

ChainLatency MeasureChainLatency(void* block, size_t bytes, int chains, uint64_t minLoads, int rounds)
{
    SystemServices system;
    return MeasureChainLatency(block, bytes, chains, minLoads, rounds, system);
}

ChainLatency MeasureChainLatency(void* block, size_t bytes, int chains, uint64_t minLoads, int rounds,
                                 MeasurementServices& clock)
{
    ChainLatency result;
    result.chains = chains;
    result.bytes = bytes;
    const ChainKernelEntry* kernel = ChainKernelFor(chains);
    std::vector<void*> pointers = LinkChainSet(block, bytes, chains, kChainSeed);
    // The result already carries chains and bytes here, so a refused measurement still says what
    // was asked, with measured left false.
    if (!kernel || pointers.empty() || rounds < 1)
        return result;

    const uint64_t loadsPerTurn = static_cast<uint64_t>(kernel->chains) * kernel->stepsPerTurn;
    const uint64_t lines = bytes / kChainSetLineBytes;
    // One pass: each chain steps through its whole part (the parts differ by a line at most).
    const uint64_t passTurns = TurnsFor(lines / static_cast<uint64_t>(chains) + 1, kernel->stepsPerTurn);
    const uint64_t turns = TurnsFor(minLoads, loadsPerTurn);
    kernel->follow(pointers.data(), static_cast<size_t>(passTurns));

    std::vector<double> nsPerLoad;
    for (int round = 0; round < rounds; ++round) {
        const uint64_t start = clock.ReadPreciseNs();
        kernel->follow(pointers.data(), static_cast<size_t>(turns));
        const uint64_t end = clock.ReadPreciseNs();
        // Divides by the loads really done, which rounding up to whole turns can make more than
        // minLoads.
        nsPerLoad.push_back(static_cast<double>(end - start) / static_cast<double>(turns * loadsPerTurn));
    }
    result.nsPerLoad = SpreadOf(nsPerLoad).median;
    result.loadsPerRound = turns * loadsPerTurn;
    result.measured = true;
    return result;
}

double EffectiveMissesInFlight(double nsPerLoadOneChain, double nsPerLoadManyChains)
{
    // Written as a negated comparison so that NaN, for which every comparison is false, also ends
    // in 0.
    if (!(nsPerLoadOneChain > 0) || !(nsPerLoadManyChains > 0))
        return 0;
    // 80 ns for one chain and 10 ns for many give 8 misses in flight.
    return nsPerLoadOneChain / nsPerLoadManyChains;
}
