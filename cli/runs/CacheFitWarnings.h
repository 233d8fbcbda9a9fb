// Warnings for measurements whose blocks fit in a cache level they are not named for: the
// main-memory stage that really measures the last-level cache, and the like.
#pragma once

#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "engine/machine/ProcessorInfo.h"

// One sentence per finding, for the test and sizes of 'options' on a processor with these
// caches (data and unified caches count, instruction caches do not). A block set "fits" in
// the smallest level whose one cache holds all of its blocks together, in every thread that
// shares that cache (options.threads each have their own blocks). The cache test's L1
// and L2 stages are named for their levels; the main-memory stage and the width test's blocks
// are named for no cache at all. The sweep gets none (it times first touch of fresh blocks,
// wherever they would fit), nor does a stage of 0 KB. No caches known: no warnings.
std::vector<std::string> CacheFitWarnings(const CliOptions& options,
                                          const std::vector<CacheLevelInfo>& caches);

// How many of 'threads' measuring threads share one cache of 'level' (1, 2, 3, ...). The one
// place that answers it, for the warnings above.
int ThreadsSharingOneCache(int level, int threads);
