// The cache and main memory test: ping-pong copies at L1, L2 and main memory sizes.
#pragma once

#include <cstdint>

#include "engine/MeasurementServices.h"
#include "engine/ProgressSink.h"
#include "engine/ResultTable.h"

// Runs the three stages (L1 cache, L2 cache, main memory) for the given cache sizes in KB,
// fills entries 0 to 2 and then sets the count to 3. Writes two progress lines per stage.
// A stage whose blocks cannot be allocated is not run: the test stops there with one
// progress line saying so, and the count says how many stages were measured before it.
void RunCacheTest(ResultTable& table, int nL1KB, int nL2KB, ProgressSink& sink,
                  MeasurementServices& services);

// The stages in the order of their entries: L1 cache, L2 cache, main memory.
const int kCacheStageCount = 3;

// How often a stage copies its two blocks onto each other and back: 10000, 1000 and 50 times.
uint32_t CacheStageRepeats(int stage);

// The megabytes a stage counts: each repeat moves both blocks, and a copy counts every byte
// twice (read and written). Computed as the program computes it, in 32 bits and single
// precision, so that other tools divide by the very same figure.
float CacheStageMegabytes(int stage, int nL1KB, int nL2KB);

// The size of each of a stage's two blocks in bytes, or -1 when the sizes give no block size
// at all (the stage is then not run).
int64_t CacheStageBlockBytes(int stage, int nL1KB, int nL2KB);
