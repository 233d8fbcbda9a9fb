// The geometric size grid of the scan.
#include "engine/hierarchy/ScanSizes.h"

#include <cmath>

std::vector<uint32_t> ScanSizesKB(int fromKB, int toKB, int stepsPerDoubling)
{
    std::vector<uint32_t> sizes;
    if (fromKB < 1 || toKB < fromKB || stepsPerDoubling < 1)
        return sizes;
    for (int i = 0;; ++i) {
        // exp2 of a whole number is exact, so the doublings land on from × 2^k precisely.
        const double exact = fromKB * std::exp2(static_cast<double>(i) / stepsPerDoubling);
        const double rounded = std::floor(exact + 0.5);
        if (rounded > toKB)
            break;
        const uint32_t kb = static_cast<uint32_t>(rounded);
        if (sizes.empty() || kb != sizes.back())
            sizes.push_back(kb);
    }
    return sizes;
}
