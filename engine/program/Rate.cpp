// The rate rule.
#include "engine/program/Rate.h"

double ComputeRate(double megabytes, uint32_t ms)
{
    if (ms > 0)
        return megabytes * 1000.0 / ms;
    // A kernel that ends within the clock step it started in measured 0 ms.
    return megabytes * 100000.0;
}
