// The scan's latency kernel: a chain of dependent loads through a block in random order.
#pragma once

#include <cstddef>
#include <cstdint>

const size_t kChainLineBytes = 64;   // one load per line of this size
const size_t kChainLoadsPerGroup = 16;

// Links every 64-byte line of the block into one cycle in random order (Sattolo's shuffle,
// so the order is a single cycle through all lines, never several small ones): the first
// pointer-sized word of each line holds the address of the next line. The same seed gives
// the same order. 'bytes' is a multiple of kChainLineBytes, at least two lines; the block is
// pointer-aligned. Returns the block's first line, a place on the cycle to start from.
void* LinkRandomCycle(void* block, size_t bytes, uint64_t seed);

// Follows the chain for groups × kChainLoadsPerGroup loads, each load's address being the
// value the one before it read, so no two loads overlap; returns the address it stopped at.
// 0 groups load nothing.
void* FollowChain(void* start, size_t groups);
