// The growth of a scan measurement's count.
#include "engine/hierarchy/ScanTiming.h"

// Scales a too-short call's count by its time: 1000 repeats in 5 ms against a 20 ms minimum give
// factor 5.2, hence 5201.
uint64_t NextCount(uint64_t count, uint64_t ns, uint64_t minimumNs, uint64_t maximumCount)
{
    double factor = ns == 0 ? 1000.0 : 1.3 * static_cast<double>(minimumNs) / static_cast<double>(ns);
    factor = factor < 2.0 ? 2.0 : (factor > 1000.0 ? 1000.0 : factor);
    const double next = static_cast<double>(count) * factor + 1.0;
    // Compared before the cast, so no oversized double is converted.
    return next >= static_cast<double>(maximumCount) ? maximumCount : static_cast<uint64_t>(next);
}
