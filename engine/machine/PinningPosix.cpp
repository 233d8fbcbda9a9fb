// Pinning on Linux: sched_setaffinity for the calling thread.
#include "engine/machine/PinningSystem.h"

#include <sched.h>

bool PinToProcessor(int processor)
{
    if (processor < 0 || processor >= CPU_SETSIZE)
        return false;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    return sched_setaffinity(0, sizeof one, &one) == 0;
}
