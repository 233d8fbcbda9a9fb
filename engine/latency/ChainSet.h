// Several independent random chains through one block: each part of the block is one cycle
// of its 64-byte lines in random order, so that their loads can overlap in one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

const size_t kChainSetLineBytes = 64;  // one pointer per line of this size
const int kMostChains = 64;

// The first line of part 'part' when 'lines' lines are cut into 'parts' consecutive parts
// that differ by at most one line; ChainPartStart(parts, ...) is 'lines'.
size_t ChainPartStart(size_t lines, int parts, int part);

// Links each of 'chains' parts of the block into one random cycle through every line of the
// part (Sattolo's shuffle, so one cycle, never several small ones): the first pointer-sized
// word of each line holds the address of the next line of its cycle. The same seed gives the
// same cycles. Returns each cycle's first line, a place to start from; nothing when 'chains'
// is outside 1..kMostChains or a part would have fewer than two lines. The block is
// pointer-aligned; bytes beyond the last whole line are left alone.
std::vector<void*> LinkChainSet(void* block, size_t bytes, int chains, uint64_t seed);
