// How many measuring threads a run may have.
#pragma once

#include <string>

// Up to four threads per logical processor: enough to load every processor's hardware
// threads and to see what sharing costs, not so many that the barrier dominates.
const int kThreadsPerProcessorMax = 4;

// Empty when 'threads' lies within 1 .. kThreadsPerProcessorMax × logicalProcessors;
// otherwise one sentence saying so.
std::string ExplainThreadsRefusal(int threads, int logicalProcessors);

// When there are more threads than logical processors, the sentence that warns of their
// sharing; empty otherwise.
std::string ThreadSharingWarning(int threads, int logicalProcessors);
