// How many measuring threads a run may have.
#pragma once

#include <string>

// Processor counts here are the processors this process may use (the machine's model).
// Up to four threads per allowed processor: enough to load every processor's hardware
// threads and to see what sharing costs, not so many that the barrier dominates.
const int kThreadsPerProcessorMax = 4;

// Empty when 'threads' lies within 1 .. kThreadsPerProcessorMax × allowedProcessors;
// otherwise one sentence saying so.
std::string ExplainThreadsRefusal(int threads, int allowedProcessors);

// When there are more threads than allowed processors, the sentence that warns of their
// sharing; empty otherwise.
std::string ThreadSharingWarning(int threads, int allowedProcessors);
