// Why the window program's dialogs would refuse a set of sizes, in words for the console.
#pragma once

#include <string>

// Empty when CheckSweepInput accepts start, end and step (MB); otherwise one sentence
// naming the rule that the values break.
std::string ExplainSweepRefusal(int startMB, int endMB, int stepMB);

// Empty when CheckCacheInput accepts the L1 and L2 sizes (KB); otherwise one sentence
// naming the rule that the values break.
std::string ExplainCacheRefusal(int l1KB, int l2KB);
