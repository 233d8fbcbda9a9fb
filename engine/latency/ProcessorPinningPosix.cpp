// Processor numbers and pinning on Linux: sched_getaffinity and sched_setaffinity.
#include "engine/latency/ProcessorPinning.h"

#include <sched.h>

// Turns the affinity mask into a list of processor numbers, and pins by setting a mask with a
// single bit. The 0 passed to both system calls means the calling thread, so a thread that is
// already pinned gets only its own processor listed.
std::vector<int> AllowedProcessors()
{
    std::vector<int> processors;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return processors;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed))
            processors.push_back(cpu);
    }
    return processors;
}

bool PinThisThreadTo(int processor)
{
    // CPU_SET needs a number within the fixed-size set, so others are turned away first.
    if (processor < 0 || processor >= CPU_SETSIZE)
        return false;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    return sched_setaffinity(0, sizeof one, &one) == 0;
}
