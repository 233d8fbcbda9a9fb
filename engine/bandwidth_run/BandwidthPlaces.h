// Where the bandwidth command measures: one working set per cache level a short latency pass
// finds, and one in main memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/MeasurementServices.h"
#include "engine/hierarchy/ScanLevels.h"
#include "engine/machine/CacheSizing.h"
#include "engine/machine/MachineTopology.h"

// The latency pass: a chain through one fresh block at sizes from kPassFromKB to toKB (four
// per doubling), each walked until a walk lasts minimumNs; the levels DetectLatencyLevels
// reads off that curve. Where a block of toKB cannot be had, the pass ends a doubling lower,
// and lower; empty when not even the smallest can be had.
std::vector<LatencyLevel> ShortLatencyPass(MeasurementServices& services, uint32_t toKB,
                                           uint64_t minimumNs);

const uint32_t kPassFromKB = 4;
const uint32_t kPassToKB = 256 * 1024;   // beyond the last level of today's processors
const uint64_t kPassMinimumNs = 2000000;  // 2 ms a size: a short pass
const int kPassStepsPerDoubling = 4;
const int kPassMaxLevels = 4;

// A working set for every thread of a measurement, at one place.
struct BandwidthPlace
{
    std::string name;       // "L1", "L2", ..., "memory"
    uint32_t perThreadKB;   // the blocks of one thread together
};

// Half of each level's last size on its plateau (the blocks and whatever else the thread
// touches stay well inside it), then main memory at four times the largest level and at
// least kMemoryLeastKB. Levels are named L1, L2, ... from the first.
std::vector<BandwidthPlace> PlacesFromLevels(const std::vector<LatencyLevel>& levels);

const uint32_t kMemoryLeastKB = static_cast<uint32_t>(kMainMemoryLeastPerThreadBytes / 1024);

// The working sets from the machine's model instead, for threads on 'processors' (thread i on
// processors[i]; empty for one unpinned thread): one per cache level the model knows a size
// of, named for its level, half of one instance shared among the threads that share it; then
// main memory at N threads (MemoryPerThreadKB). Empty when the model knows no cache size.
std::vector<BandwidthPlace> PlacesFromModel(const MachineTopology& topology,
                                            const std::vector<int>& processors, int threads);

// Each thread's working set in main memory when the first 'threads' of them run: together
// four times the last-level caches they use, and at least kMemoryLeastKB a thread.
uint32_t MemoryPerThreadKB(const MachineTopology& topology, const std::vector<int>& processors,
                           int threads);
