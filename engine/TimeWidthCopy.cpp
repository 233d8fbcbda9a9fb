// TimeWidthCopy: allocation, the timed element copy of one width, release.
#include "engine/TimeWidthCopy.h"

#include "engine/Kernels.h"

namespace {

// The element copy for a width, with the shift that turns bytes into elements.
struct WidthKernel
{
    void (*copy)(const void* source, void* destination, uint32_t elements, uint32_t passes);
    unsigned shift;
};

bool KernelFor(unsigned width, WidthKernel& kernel)
{
    switch (width) {
    case 8:  kernel = {CopyElements8, 0}; return true;
    case 16: kernel = {CopyElements16, 1}; return true;
    case 32: kernel = {CopyElements32, 2}; return true;
    case 64: kernel = {CopyElements64Mmx, 3}; return true;
    default: return false;
    }
}

}  // namespace

// Returns the elapsed milliseconds. A fast copy may also take 0 ms, so only *allocated tells a
// failed allocation from a short time.
uint32_t TimeWidthCopy(unsigned width, uint32_t size, uint32_t passes, bool* allocated,
                       MeasurementServices& services)
{
    void* first = services.Allocate(size);
    void* second = first ? services.Allocate(size) : nullptr;
    if (allocated)
        *allocated = first && second;
    if (!first || !second) {
        if (first)
            services.Release(first);
        return 0;
    }

    WidthKernel kernel = {};
    const bool known = KernelFor(width, kernel);

    const uint32_t t0 = services.ReadClockMs();
    // The kernels count elements, not bytes: 2097152 bytes at 64 bits are 2097152 >> 3 = 262144
    // elements. An unknown width copies nothing, yet still reports its blocks as allocated.
    if (known)
        kernel.copy(first, second, size >> kernel.shift, passes);
    const uint32_t t1 = services.ReadClockMs();

    services.Release(first);
    services.Release(second);
    // Unsigned subtraction stays right when the 32-bit clock wraps once between the readings: 5 -
    // 0xFFFFFFFB gives 10.
    return t1 - t0;
}
