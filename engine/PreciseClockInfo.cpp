// The precise clock's step in practice (its name and resolution are the clock files').
#include "engine/PreciseClockInfo.h"

#include "engine/Clock.h"

uint64_t SmallestPreciseStepNs(int samples)
{
    uint64_t smallest = 0;
    uint64_t previous = ReadPreciseNs();
    for (int i = 0; i < samples; ++i) {
        const uint64_t now = ReadPreciseNs();
        const uint64_t step = now - previous;
        if (step != 0 && (smallest == 0 || step < smallest))
            smallest = step;
        previous = now;
    }
    return smallest;
}
