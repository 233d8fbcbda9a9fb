// Warnings for measurements whose blocks fit in a cache level they are not named for: the
// main-memory stage that really measures the last-level cache, and the like.
#pragma once

#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "engine/machine/MachineTopology.h"

// One sentence per finding, for the test and sizes of 'options' on the machine's model with
// thread i on processors[i] (empty: one thread the system places). Data and unified caches
// count, instruction caches do not. A block set "fits" in the smallest level whose one
// instance holds all of its blocks together, in every thread placed under that instance
// (each thread has its own blocks; SMT siblings share their core's caches). The cache test's L1
// and L2 stages are named for their levels; the main-memory stage and the width test's blocks
// are named for no cache at all. The sweep gets none (it times first touch of fresh blocks,
// wherever they would fit), nor does a stage of 0 KB. No caches known: no warnings.
std::vector<std::string> CacheFitWarnings(const CliOptions& options, const MachineTopology& topology,
                                          const std::vector<int>& processors);
