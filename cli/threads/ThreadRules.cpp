// The thread count's rule.
#include "cli/threads/ThreadRules.h"

// Checks a requested thread count against the processors the process may use, and words the
// refusal or warning; an empty string means there is nothing to say.
std::string ExplainThreadsRefusal(int threads, int allowedProcessors)
{
    const int processors = allowedProcessors < 1 ? 1 : allowedProcessors;
    // Multiplied in 64 bits, because four times a large processor count would overflow an int.
    const long long most = static_cast<long long>(kThreadsPerProcessorMax) * processors;
    if (threads >= 1 && threads <= most)
        return "";
    return "--threads: " + std::to_string(threads) + " is out of range (1 to " +
           std::to_string(most) + " = " + std::to_string(kThreadsPerProcessorMax) + " x " +
           std::to_string(processors) + " allowed processors)";
}

std::string ThreadSharingWarning(int threads, int allowedProcessors)
{
    if (threads <= allowedProcessors)
        return "";
    return std::to_string(threads) + " threads on " + std::to_string(allowedProcessors) +
           " allowed processors: threads share processors, and the sum shows what that costs";
}
