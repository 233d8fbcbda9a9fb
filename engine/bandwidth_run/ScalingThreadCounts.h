// The thread counts of bandwidth's scaling table: few enough that the run grows with the
// logarithm of the processors, not with their number.
#pragma once

#include <vector>

// 1, 2, 4, 8, ... below 'allowed', each of 'domainSizes' (the processors of one last-level
// cache, of one NUMA node: where a thread more starts to share another resource) that lies
// between 1 and 'allowed', and 'allowed' itself; ascending, each once. Nothing for
// 'allowed' below 1.
std::vector<int> ScalingThreadCounts(int allowed, const std::vector<int>& domainSizes);
