// The thread counts of bandwidth's scaling table: few enough that the run grows with the
// logarithm of the processors, not with their number.
#pragma once

#include <vector>

#include "engine/machine/MachineTopology.h"

// 1, 2, 4, 8, ... below 'allowed', each of 'domainSizes' (the processors of one last-level
// cache, of one NUMA node: where a thread more starts to share another resource) that lies
// between 1 and 'allowed', and 'allowed' itself; ascending, each once. Nothing for
// 'allowed' below 1.
std::vector<int> ScalingThreadCounts(int allowed, const std::vector<int>& domainSizes);

// The boundaries for ScalingThreadCounts: the allowed processors of the first last-level
// cache domain and of the first NUMA node that compact placement fills (the one holding the
// lowest allowed processor), where the machine says; under a restricted allowed set that is
// what the domain holds of it, never the machine's whole domain.
std::vector<int> DomainBoundaries(const MachineTopology& topology);
