// Working sets from the caches the threads share.
#include "engine/machine/CacheSizing.h"

#include <algorithm>
#include <set>

#include "engine/machine/TopologyQuestions.h"

namespace {

// Works out how much memory threads should touch to stay within a cache level or to overflow the
// last one. InstancesInUse finds the caches of a level that hold the given threads and counts the
// threads on each; the sizing functions take the maximum, the smallest share or the sum of that
// list. Where the list gives no size, they fall back on the level's largest instance. Instruction
// caches are left out throughout.
bool HoldsData(const TopologyCache& cache)
{
    return cache.kind != CacheKind::Instruction;
}

// The processor list of a cache must be ascending for this search.
bool Holds(const std::vector<int>& processors, int processor)
{
    return std::binary_search(processors.begin(), processors.end(), processor);
}

// The instances of the level that hold at least one thread, with how many threads each.
std::vector<std::pair<const TopologyCache*, int>> InstancesInUse(const MachineTopology& topology, int level,
                                                                 const std::vector<int>& processors)
{
    // The pointers lead into topology.caches, so the result is good only while the topology lives
    // and that vector is unchanged.
    std::vector<std::pair<const TopologyCache*, int>> used;
    for (const TopologyCache& cache : topology.caches) {
        if (cache.level != level || !HoldsData(cache))
            continue;
        const int threads = static_cast<int>(std::count_if(
            processors.begin(), processors.end(), [&](int p) { return Holds(cache.processors, p); }));
        // Leaving out unused instances also keeps the thread count above zero, which
        // PerThreadBytesAtLevel divides by.
        if (threads > 0)
            used.push_back({&cache, threads});
    }
    return used;
}

}  // namespace

std::vector<int> SizedCacheLevels(const MachineTopology& topology)
{
    // The set both drops repeated levels and puts them in ascending order: many L1 instances give
    // a single 1.
    std::set<int> levels;
    for (const TopologyCache& cache : topology.caches)
        if (HoldsData(cache) && cache.sizeBytes > 0)
            levels.insert(cache.level);
    return {levels.begin(), levels.end()};
}

int MostThreadsSharing(const MachineTopology& topology, int level, const std::vector<int>& processors)
{
    int most = 1;
    for (const auto& instance : InstancesInUse(topology, level, processors))
        most = std::max(most, instance.second);
    return most;
}

uint64_t CacheInstanceBytes(const MachineTopology& topology, int level, const std::vector<int>& processors)
{
    uint64_t largest = 0;
    for (const auto& instance : InstancesInUse(topology, level, processors))
        largest = std::max(largest, instance.first->sizeBytes);
    // Zero also results when the instances in use have no size recorded; another instance of the
    // level may still have one.
    if (largest == 0)  // threads the model places nowhere (unpinned): the level's largest
        for (const TopologyCache& cache : topology.caches)
            if (cache.level == level && HoldsData(cache))
                largest = std::max(largest, cache.sizeBytes);
    return largest;
}

uint64_t PerThreadBytesAtLevel(const MachineTopology& topology, int level,
                               const std::vector<int>& processors, double fraction)
{
    // The smallest share among the instances in use: no thread's blocks overflow its own.
    uint64_t share = 0;
    // With a fraction of 0.5 and two 32 MB instances, one holding four threads and the other two,
    // the shares are 4 MB and 8 MB, and 4 MB is returned.
    for (const auto& instance : InstancesInUse(topology, level, processors)) {
        const uint64_t each = static_cast<uint64_t>(static_cast<double>(instance.first->sizeBytes) * fraction) /
                              static_cast<uint64_t>(instance.second);
        // A share of 0 means none found yet. An instance of unknown size is passed over, since its
        // share of 0 would say nothing about the others.
        if (instance.first->sizeBytes > 0 && (share == 0 || each < share))
            share = each;
    }
    if (share == 0)  // one unpinned thread: the whole of the largest instance
        share = static_cast<uint64_t>(static_cast<double>(CacheInstanceBytes(topology, level, processors)) *
                                      fraction);
    return share;
}

uint64_t LastLevelBytesInUse(const MachineTopology& topology, const std::vector<int>& processors)
{
    const int last = LastCacheLevel(topology);
    // Level 0 stands for a model without a last cache level.
    if (last == 0)
        return 0;
    uint64_t total = 0;
    for (const auto& instance : InstancesInUse(topology, last, processors))
        total += instance.first->sizeBytes;
    // A sum of 0 means no thread was placed on an instance of known size; one instance, the
    // largest, then stands in.
    return total > 0 ? total : CacheInstanceBytes(topology, last, processors);
}

uint64_t MainMemoryBytes(const MachineTopology& topology, const std::vector<int>& processors,
                         uint64_t leastPerThread)
{
    // An empty list counts as one thread, so the floor still applies.
    const uint64_t threads = std::max<uint64_t>(1, processors.size());
    // With a floor of 128 MB, four threads on one 32 MB cache get max(512, 128) = 512 MB; two
    // threads on one 256 MB cache get max(256, 1024) = 1024 MB.
    return std::max(leastPerThread * threads, 4 * LastLevelBytesInUse(topology, processors));
}
