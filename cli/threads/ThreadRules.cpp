// The thread count's rule.
#include "cli/threads/ThreadRules.h"

// Checks a thread count against the number of logical processors, first as a hard limit and then
// as a mere warning, with an empty string meaning no objection.
std::string ExplainThreadsRefusal(int threads, int logicalProcessors)
{
    // A processor count below 1 is taken as 1, so 1 to 4 threads are still accepted.
    const int processors = logicalProcessors < 1 ? 1 : logicalProcessors;
    // Multiplied as long long, so that a large processor count cannot overflow int.
    const long long most = static_cast<long long>(kThreadsPerProcessorMax) * processors;
    if (threads >= 1 && threads <= most)
        return "";
    return "--threads: " + std::to_string(threads) + " is out of range (1 to " +
           std::to_string(most) + " = " + std::to_string(kThreadsPerProcessorMax) + " x " +
           std::to_string(processors) + " logical processors)";
}

std::string ThreadSharingWarning(int threads, int logicalProcessors)
{
    if (threads <= logicalProcessors)
        return "";
    return std::to_string(threads) + " threads on " + std::to_string(logicalProcessors) +
           " logical processors: threads share processors, and the sum shows what that costs";
}
