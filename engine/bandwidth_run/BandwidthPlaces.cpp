// The latency pass of the bandwidth command and the working sets it gives.
#include "engine/bandwidth_run/BandwidthPlaces.h"

#include <algorithm>

#include "engine/hierarchy/LatencyChain.h"
#include "engine/hierarchy/ScanSizes.h"
#include "engine/hierarchy/ScanTiming.h"
#include "engine/machine/CacheSizing.h"

std::vector<LatencyLevel> ShortLatencyPass(MeasurementServices& services, uint32_t toKB,
                                           uint64_t minimumNs)
{
    std::vector<uint32_t> sizes =
        ScanSizesKB(static_cast<int>(kPassFromKB), static_cast<int>(toKB), kPassStepsPerDoubling);
    // Where the whole top cannot be had (a 32-bit address space), the pass ends lower.
    void* block = nullptr;
    // Keeps the size that was actually mapped, which UnmapFresh is given at the end.
    size_t mapped = 0;
    // Each failed mapping drops the top kPassStepsPerDoubling sizes, which is one doubling; with
    // no more than that many left the list empties and the loop ends with block still null.
    while (!sizes.empty() && block == nullptr) {
        mapped = static_cast<size_t>(sizes.back()) * 1024;
        block = services.MapFresh(mapped);
        if (block == nullptr)
            sizes.resize(sizes.size() > kPassStepsPerDoubling ? sizes.size() - kPassStepsPerDoubling
                                                               : 0);
    }
    if (block == nullptr)
        return {};
    std::vector<double> latencies;
    for (uint32_t kb : sizes) {
        // Every size links its own cycle from the start of the same block, overwriting the chain
        // of the size before.
        void* position = LinkRandomCycle(block, static_cast<size_t>(kb) * 1024, kb);
        // position is captured by reference, so each repeated walk goes on from where the last one
        // stopped instead of starting the cycle again.
        const TimedCall call = TimeAtLeast(
            [&](uint64_t groups) { position = FollowChain(position, static_cast<size_t>(groups)); },
            services, 1, minimumNs, uint64_t(1) << 40);
        const double loads = static_cast<double>(call.count * kChainLoadsPerGroup);
        latencies.push_back(static_cast<double>(call.ns) / loads);
    }
    services.UnmapFresh(block, mapped);
    // latencies[i] belongs to sizes[i]: the sizes were cut before the timing loop and each one
    // added exactly one latency.
    return DetectLatencyLevels(sizes, latencies, kPassStepsPerDoubling, kPassMaxLevels);
}

std::vector<BandwidthPlace> PlacesFromLevels(const std::vector<LatencyLevel>& levels)
{
    std::vector<BandwidthPlace> places;
    uint32_t largest = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        // A level ending at 48 KB gives a 24 KB set. One that halves to 0 is skipped, but later
        // levels keep their numbers, since the name comes from the index.
        const uint32_t kb = levels[i].lastKB / 2;
        if (kb == 0)
            continue;
        places.push_back({"L" + std::to_string(i + 1), kb});
        if (levels[i].lastKB > largest)
            largest = levels[i].lastKB;
    }
    // Widened before multiplying, so a large level can't wrap 32 bits. With no levels this is 0
    // and the memory place falls back to kMemoryLeastKB.
    const uint64_t memory = 4 * static_cast<uint64_t>(largest);
    places.push_back({"memory", memory > kMemoryLeastKB ? static_cast<uint32_t>(memory)
                                                        : kMemoryLeastKB});
    return places;
}

uint32_t MemoryPerThreadKB(const MachineTopology& topology, const std::vector<int>& processors,
                           int threads)
{
    const int t = threads < 1 ? 1 : threads;
    // The min keeps the range inside the list when there are more threads than processors; an
    // empty list stays empty.
    const std::vector<int> first(processors.begin(),
                                 processors.begin() + std::min<size_t>(processors.size(), static_cast<size_t>(t)));
    const uint64_t kb = MainMemoryBytes(topology, first, uint64_t(kMemoryLeastKB) * 1024) / 1024;
    // Rounded up so that the threads together never fall short of the total: 100000 KB over 3
    // threads is 33334 KB each.
    return static_cast<uint32_t>((kb + static_cast<uint64_t>(t) - 1) / static_cast<uint64_t>(t));
}

std::vector<BandwidthPlace> PlacesFromModel(const MachineTopology& topology,
                                            const std::vector<int>& processors, int threads)
{
    std::vector<BandwidthPlace> places;
    for (int level : SizedCacheLevels(topology)) {
        const uint64_t kb = PerThreadBytesAtLevel(topology, level, processors, 0.5) / 1024;
        if (kb > 0)
            places.push_back({"L" + std::to_string(level), static_cast<uint32_t>(kb)});
    }
    // No memory place is added on its own, so an empty result tells the caller the model gave no
    // cache sizes; PlacesFromLevels, by contrast, always ends with one.
    if (places.empty())
        return places;
    places.push_back({"memory", MemoryPerThreadKB(topology, processors, threads)});
    return places;
}
