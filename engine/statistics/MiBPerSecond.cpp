// Bytes over nanoseconds as MiB/s.
#include "engine/statistics/MiBPerSecond.h"

#include <limits>

double MiBPerSecond(double bytes, double ns)
{
    if (!(ns > 0))
        return std::numeric_limits<double>::quiet_NaN();
    return bytes / (1024.0 * 1024.0) / (ns * 1e-9);
}
