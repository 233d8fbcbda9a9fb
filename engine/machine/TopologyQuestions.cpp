// The questions over the machine's model.
#include "engine/machine/TopologyQuestions.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// The binary search needs 'processors' in ascending order; in an unsorted list it can miss a
// number that is there. The core, cache, node and allowed lists all pass through here, so whatever
// fills the model has to keep them sorted.
bool Holds(const std::vector<int>& processors, int processor)
{
    return std::binary_search(processors.begin(), processors.end(), processor);
}

bool HoldsData(const TopologyCache& cache)
{
    return cache.kind != CacheKind::Instruction;
}

// Keeps the order of 'processors', so an ascending list stays ascending and CacheDomains can
// compare its results.
std::vector<int> AllowedOf(const MachineTopology& topology, const std::vector<int>& processors)
{
    std::vector<int> allowed;
    for (int processor : processors)
        if (IsAllowed(topology, processor))
            allowed.push_back(processor);
    return allowed;
}

}  // namespace

int AllowedProcessorCount(const MachineTopology& topology)
{
    // The fallback of 1 holds for the count alone: with an empty allowed set IsAllowed still
    // denies each processor, CoresWithAllowed gives 0 and CacheDomains gives no domain.
    return topology.allowed.empty() ? 1 : static_cast<int>(topology.allowed.size());
}

bool IsAllowed(const MachineTopology& topology, int processor)
{
    return Holds(topology.allowed, processor);
}

std::vector<int> SmtSiblings(const MachineTopology& topology, int processor)
{
    for (const TopologyCore& core : topology.cores)
        if (Holds(core.processors, processor))
            return core.processors;
    return {processor};
}

int CoresWithAllowed(const MachineTopology& topology)
{
    return static_cast<int>(std::count_if(
        topology.cores.begin(), topology.cores.end(),
        [&](const TopologyCore& core) { return !AllowedOf(topology, core.processors).empty(); }));
}

int MostThreadsPerCore(const MachineTopology& topology)
{
    size_t most = 0;
    for (const TopologyCore& core : topology.cores)
        most = std::max(most, core.processors.size());
    return static_cast<int>(most);
}

int LastCacheLevel(const MachineTopology& topology)
{
    int last = 0;
    for (const TopologyCache& cache : topology.caches)
        if (HoldsData(cache))
            last = std::max(last, cache.level);
    return last;
}

std::vector<std::vector<int>> CacheDomains(const MachineTopology& topology, int level)
{
    // With 0, 1 and 4 allowed, caches over {4,5} and {0,1} give {0,1} and {4}.
    std::vector<std::vector<int>> domains;
    for (const TopologyCache& cache : topology.caches) {
        if (cache.level != level || !HoldsData(cache))
            continue;
        std::vector<int> allowed = AllowedOf(topology, cache.processors);
        if (!allowed.empty())
            domains.push_back(std::move(allowed));
    }
    // Ordered by each domain's first processors, so the result doesn't depend on the order in
    // which the model lists its caches.
    std::sort(domains.begin(), domains.end());
    return domains;
}

std::vector<int> SharingCache(const MachineTopology& topology, int level, int processor)
{
    // Unlike CacheDomains this returns the instance's full list, processors outside the allowed
    // set included.
    for (const TopologyCache& cache : topology.caches)
        if (cache.level == level && HoldsData(cache) && Holds(cache.processors, processor))
            return cache.processors;
    return {};
}

std::vector<CacheLevelSummary> SummariseCaches(const MachineTopology& topology)
{
    // The key sorts the summary by level, then by the kind's numeric value; a key's first use
    // creates a zeroed entry, from which the maxima and the count start.
    std::map<std::pair<int, int>, CacheLevelSummary> levels;
    for (const TopologyCache& cache : topology.caches) {
        CacheLevelSummary& summary = levels[{cache.level, static_cast<int>(cache.kind)}];
        summary.level = cache.level;
        summary.kind = cache.kind;
        // Size and sharing are maximised separately, so they may come from different instances:
        // L3s of 32 and 96 MiB give one line of 96 MiB with 2 instances.
        summary.sizeBytes = std::max(summary.sizeBytes, cache.sizeBytes);
        summary.instances += 1;
        summary.processorsEach =
            std::max(summary.processorsEach, static_cast<int>(cache.processors.size()));
    }
    std::vector<CacheLevelSummary> list;
    for (const auto& level : levels)
        list.push_back(level.second);
    return list;
}

int NodeOf(const MachineTopology& topology, int processor)
{
    for (const TopologyNode& node : topology.nodes)
        if (Holds(node.processors, processor))
            return node.number;
    return -1;
}

std::string ProcessorListText(const std::vector<int>& processors, size_t rangeFrom)
{
    std::string text;
    for (size_t i = 0; i < processors.size();) {
        size_t last = i;
        while (last + 1 < processors.size() && processors[last + 1] == processors[last] + 1)
            ++last;
        // The floor of 2 keeps a lone number from becoming "8-8". A short run gives up one number
        // per turn, and its remainder is shorter still, so it never turns into a range: with
        // 'rangeFrom' 3, 10 and 11 come out as "10,11".
        if (last + 1 - i < std::max<size_t>(rangeFrom, 2)) {
            text += (text.empty() ? "" : ",") + std::to_string(processors[i]);
            ++i;
            continue;
        }
        text += (text.empty() ? "" : ",") + std::to_string(processors[i]) + "-" + std::to_string(processors[last]);
        i = last + 1;
    }
    return text;
}
