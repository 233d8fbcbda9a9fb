// tarvolen-cli latency: several independent chains interleaved in one thread, per size; the
// time per load and the misses in flight, as a report and a chart.
#pragma once

#include <vector>

#include "cli/CommandLine.h"
#include "engine/pages/PageSizes.h"

// The sizes measured when none are given: one in L1, one in L2, one far beyond any cache.
const std::vector<int>& DefaultLatencySizesKB();

// Runs the latency command of 'options'.
int RunLatencyCommand(const CliOptions& options);

// The command with its choices spelled out, huge-page blocks coming from 'mapHuge' (a test
// program passes a stand-in that refuses them). Sizes too small for the most chains, or
// huge pages only where none can be had: one line, kExitBadInput, nothing measured; both
// where none can be had: a warning, and small pages only.
int RunLatencyCommand(const CliOptions& options, PageSizes pages, const std::vector<int>& chains,
                      const std::vector<int>& sizesKB, const HugeBlockMapper& mapHuge);
