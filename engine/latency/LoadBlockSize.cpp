// The load's working set from the last-level cache and the room for it.
#include "engine/latency/LoadBlockSize.h"

#include <algorithm>

#include "engine/machine/CacheSizing.h"

namespace {

const uint64_t kMiB = 1u << 20;
// Floor for a lowered block: it holds even where the room left would give each block less.
const uint64_t kLeastBlock = kMiB;

std::string Mib(uint64_t bytes)
{
    return std::to_string(bytes / kMiB) + " MB";
}

// Half of what is known of the room; the whole range when nothing is.
uint64_t HalfTheRoom(MemoryRoom room)
{
    // The largest value stands for no limit, so an unknown (zero) figure leaves the minimum alone
    // and the smaller known half wins.
    uint64_t half = UINT64_MAX;
    if (room.physicalBytes > 0)
        half = std::min(half, room.physicalBytes / 2);
    if (room.addressSpaceBytes > 0)
        half = std::min(half, room.addressSpaceBytes / 2);
    return half;
}

}  // namespace

std::vector<int> LoadProcessors(const std::vector<int>& allowed, int loadThreads)
{
    if (allowed.size() < 2)
        return {};
    // One processor stays with the chase: allowed {0, 2, 4, 6} with 2 threads gives {2, 4}, with 9
    // gives {2, 4, 6}, and a negative count gives none.
    const size_t load = std::min(allowed.size() - 1, static_cast<size_t>(std::max(0, loadThreads)));
    return std::vector<int>(allowed.begin() + 1, allowed.begin() + 1 + static_cast<std::ptrdiff_t>(load));
}

uint64_t LastLevelCacheBytes(const MachineTopology& topology, const std::vector<int>& loadProcessors)
{
    return LastLevelBytesInUse(topology, loadProcessors);
}

uint64_t LoadWorkingSetBytes(const MachineTopology& topology, const std::vector<int>& loadProcessors)
{
    return MainMemoryBytes(topology, loadProcessors, kMainMemoryLeastPerThreadBytes);
}

LoadSizing SizeLoadBlocks(const KernelRow& kernel, int loadThreads, uint64_t workingSetBytes,
                          uint64_t lastLevelBytes, MemoryRoom room, uint64_t otherBytes)
{
    LoadSizing sizing;
    // Both factors are at least 1, so the divisions by this count below cannot be by zero.
    const uint64_t blocks = static_cast<uint64_t>(std::max(1u, kernel.blocks)) * static_cast<uint64_t>(std::max(1, loadThreads));
    uint64_t block = std::max<uint64_t>(1, workingSetBytes / blocks);
    const uint64_t half = HalfTheRoom(room);
    // The subtraction is unsigned: without the test, other blocks larger than half the room would
    // wrap to a huge allowance.
    const uint64_t left = half > otherBytes ? half - otherBytes : 0;
    if (block * blocks > left) {
        // For example, 8 blocks of 64 MiB with 256 MiB left become 32 MiB each; the warning then
        // appears if the last-level cache exceeds 64 MiB. An unknown cache (0) never warns.
        block = std::max(kLeastBlock, left / blocks);
        if (block * blocks < 4 * lastLevelBytes)
            sizing.warning = "the load's blocks together (" + Mib(block * blocks) + ") lowered to fit in half of "
                             "the memory available are less than four times the last-level cache (" +
                             Mib(lastLevelBytes) + "): part of the load may come from the cache";
    }
    // Keeps the cast to size_t below from cutting off high bits where size_t is 32 bits wide.
    block = std::min<uint64_t>(block, SIZE_MAX / 2);
    sizing.blockBytes = WholeSteps(kernel, static_cast<size_t>(block));
    return sizing;
}
