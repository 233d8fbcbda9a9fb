// Planning the numa command from the options and the machine's model.
#include "cli/numa/NumaPlanning.h"

#include <algorithm>
#include <set>

#include "engine/machine/TopologyQuestions.h"

namespace {

// Turns the options and the machine's model into a plan: which nodes, which processors on each,
// which kernel and how much memory. Nodes are checked first, because the bandwidth size depends on
// the caches their chosen processors reach; the kernel follows, then the sizes. The first problem
// ends planning with its one-line text, and an empty text means the plan is complete. Sizes below
// their floors are accepted with a warning, not refused.
std::vector<int> AllowedOf(const MachineTopology& topology, const TopologyNode& node)
{
    std::vector<int> allowed;
    for (int processor : node.processors)
        if (IsAllowed(topology, processor))
            allowed.push_back(processor);
    return allowed;
}

// The widest read kernel this processor and build can run.
const KernelRow* WidestRead(const ProcessorFeatures& features)
{
    // Only rows with a function to run and nothing missing on this processor compete. Among equal
    // widths the first in the table wins, because the comparison is strict.
    const KernelRow* widest = nullptr;
    for (const KernelRow& row : KernelTable())
        if (row.kind == KernelKind::Read && row.run && !KernelMissing(row, features) &&
            (!widest || row.widthBits > widest->widthBits))
            widest = &row;
    return widest;
}

// The last-level cache's instances that hold one of 'processors': their sizes together.
uint64_t CachesInUse(const MachineTopology& topology, const std::vector<int>& processors)
{
    // The break below counts each cache once, however many of the processors share it: 8
    // processors over two caches of 32 MiB give 64 MiB, not 256. Instruction caches are passed
    // over, as they hold no data that is read.
    const int level = LastCacheLevel(topology);
    uint64_t bytes = 0;
    for (const TopologyCache& cache : topology.caches) {
        if (cache.level != level || cache.kind == CacheKind::Instruction)
            continue;
        for (int processor : processors)
            if (std::find(cache.processors.begin(), cache.processors.end(), processor) != cache.processors.end()) {
                bytes += cache.sizeBytes;
                break;
            }
    }
    return bytes;
}

uint64_t LargestLastCache(const MachineTopology& topology)
{
    // The largest single instance, not a sum: the latency chain is followed by one thread. Gives 0
    // when no cache matches, which makes the latency floor 0 too.
    const int level = LastCacheLevel(topology);
    uint64_t largest = 0;
    for (const TopologyCache& cache : topology.caches)
        if (cache.level == level && cache.kind != CacheKind::Instruction)
            largest = std::max(largest, cache.sizeBytes);
    return largest;
}

std::string MiBText(uint64_t bytes)
{
    // Rounds up, so a small size does not read as 0: 1 byte gives 1 MiB, and exactly 64 MiB stays
    // 64.
    return std::to_string((bytes + 1024 * 1024 - 1) / (1024 * 1024)) + " MiB";
}

}  // namespace

std::vector<TopologyNode> NumaNodesOf(const MachineTopology& topology)
{
    if (!topology.nodes.empty())
        return topology.nodes;
    TopologyNode only;
    // An empty allowed list is read as no restriction, so all the processors are taken.
    only.processors = topology.allowed.empty() ? topology.processors : topology.allowed;
    return {only};
}

std::string PlanNuma(const CliOptions& options, const MachineTopology& topology,
                     const ProcessorFeatures& features, NumaPlan& plan, std::vector<std::string>& warnings)
{
    const std::vector<TopologyNode> nodes = NumaNodesOf(topology);
    std::vector<int> chosen = options.nodes;
    // Without a choice, nodes that have no allowed processor are left out silently; naming such a
    // node is refused below.
    if (chosen.empty())
        for (const TopologyNode& node : nodes)
            if (!AllowedOf(topology, node).empty())
                chosen.push_back(node.number);
    std::set<int> seen;
    // Clears what the caller passed in. A refusal inside the loop can leave some nodes in the
    // plan, so it must not be used unless the returned text is empty.
    plan = NumaPlan();
    for (int number : chosen) {
        if (!seen.insert(number).second)
            return "--nodes: node " + std::to_string(number) + " is named twice";
        const auto node = std::find_if(nodes.begin(), nodes.end(),
                                       [&](const TopologyNode& n) { return n.number == number; });
        if (node == nodes.end())
            return "--nodes: the machine has no node " + std::to_string(number);
        std::vector<int> allowed = AllowedOf(topology, *node);
        if (allowed.empty())
            return "--nodes: node " + std::to_string(number) + " has no processor this process may run on";
        // The thread count applies to each node separately and keeps the first allowed processors:
        // 4 threads on two nodes use 4 on each. Otherwise every allowed processor of the node gets
        // a thread.
        if (!options.allThreads && options.threadsGiven) {
            if (options.threads > static_cast<int>(allowed.size()))
                return "--threads: " + std::to_string(options.threads) + " is more than node " +
                       std::to_string(number) + "'s " + std::to_string(allowed.size()) + " allowed processors";
            allowed.resize(static_cast<size_t>(options.threads));
        }
        plan.nodes.push_back(number);
        plan.processors.push_back(allowed);
    }
    if (plan.nodes.empty())
        return "no node has a processor this process may run on";
    plan.kernel = WidestRead(features);
    if (!plan.kernel)
        return "no read kernel runs on this processor";

    // With 32 MiB as the largest last-level cache the floor is 8 x 32 = 256 MiB. The bandwidth
    // floor takes the most demanding team, not the teams' sum: teams over 32 and 64 MiB of cache
    // need 4 x 64 = 256 MiB.
    const uint64_t latencyFloor = kNumaLatencyCaches * LargestLastCache(topology);
    uint64_t bandwidthFloor = 0;
    for (const std::vector<int>& team : plan.processors)
        bandwidthFloor = std::max(bandwidthFloor, kNumaBandwidthCaches * CachesInUse(topology, team));
    const uint64_t kib = 1024;
    // The first size given is the latency block, the second the bandwidth working set; one size
    // alone leaves bandwidth at its default. Defaults are never below their floors, so the
    // warnings below can come only from sizes given.
    const uint64_t latency = options.sizesKB.size() > 0 ? static_cast<uint64_t>(options.sizesKB[0]) * kib
                                                        : std::max(latencyFloor, kNumaSmallestDefaultBytes);
    const uint64_t bandwidth = options.sizesKB.size() > 1 ? static_cast<uint64_t>(options.sizesKB[1]) * kib
                                                          : std::max(bandwidthFloor, kNumaSmallestDefaultBytes);
    if (latency < latencyFloor)
        warnings.push_back("the latency block (" + MiBText(latency) + ") is below " +
                           std::to_string(kNumaLatencyCaches) + " x the last-level cache (" + MiBText(latencyFloor) +
                           "): its loads may hit in the cache, and the figures are not memory's alone");
    if (bandwidth < bandwidthFloor)
        warnings.push_back("the bandwidth working set (" + MiBText(bandwidth) + ") is below " +
                           std::to_string(kNumaBandwidthCaches) + " x the last-level caches in use (" +
                           MiBText(bandwidthFloor) + "): the figures may be the caches', not memory's");
    // The size was worked out in 64 bits; this must precede the cast below, which would cut it
    // short where size_t is narrower.
    if (latency > SIZE_MAX)
        return "--sizes: the latency block does not fit this program's address space";
    plan.latencyBytes = static_cast<size_t>(latency);
    plan.bandwidthBytes = bandwidth;
    return "";
}
