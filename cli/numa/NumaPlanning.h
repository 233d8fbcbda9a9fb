// What the numa command measures on a machine: the nodes, each one's threads, the kernel and
// the sizes, or the one line that refuses the request.
#pragma once

#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "engine/ProcessorFeatures.h"
#include "engine/machine/MachineTopology.h"
#include "engine/numa/NumaMatrix.h"

// The blocks' floors as multiples of the last-level cache they must outgrow.
const int kNumaLatencyCaches = 8;    // the chain's block, over the largest cache instance
const int kNumaBandwidthCaches = 4;  // all threads' blocks, over the caches of the domains in use
const uint64_t kNumaSmallestDefaultBytes = 64ull * 1024 * 1024;

// The plan, or "" and a refusal: a node the machine does not have, one without a processor this
// process may use, one named twice, more threads than a node has allowed processors, no read
// kernel. 'warnings' receives what a size given smaller than its floor leaves unclaimed.
// A machine whose model names no node is one node 0 of the allowed processors.
std::string PlanNuma(const CliOptions& options, const MachineTopology& topology,
                     const ProcessorFeatures& features, NumaPlan& plan, std::vector<std::string>& warnings);

// The nodes as the plan sees them: the model's, or the one node of a machine that names none.
std::vector<TopologyNode> NumaNodesOf(const MachineTopology& topology);
