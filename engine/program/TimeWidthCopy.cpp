// TimeWidthCopy: allocation, the timed element copy of one width, release.
#include "engine/program/TimeWidthCopy.h"

#include "engine/Kernels.h"

namespace {

// The element copy for a width, with the shift that turns bytes into elements.
struct WidthKernel
{
    void (*copy)(const void* source, void* destination, uint32_t elements, uint32_t passes);
    unsigned shift;
};

// The shift is the base-2 logarithm of the element's bytes: 32 bits are 4 bytes, shift 2, so
// 2097152 bytes make 524288 elements. For another width the kernel stays as the caller left it.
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

bool TimeWidthCopyInterval(unsigned width, uint32_t size, uint32_t passes,
                           MeasurementServices& services, TimedInterval& interval)
{
    void* first = services.Allocate(size);
    // The second block is not tried without the first, so on failure the first is the only one
    // that may need releasing.
    void* second = first ? services.Allocate(size) : nullptr;
    if (!first || !second) {
        if (first)
            services.Release(first);
        // Clears readings the caller's interval may hold from an earlier stage.
        interval = TimedInterval();
        return false;
    }

    // Looked up before the clock is read, to keep the choice of kernel out of the measured time.
    WidthKernel kernel = {};
    const bool known = KernelFor(width, kernel);

    const ClockReading start = services.BeginTimed();
    // An unknown width leaves a null copy pointer, so the call is skipped while the bracket still
    // closes normally.
    if (known)
        kernel.copy(first, second, size >> kernel.shift, passes);
    interval = services.EndTimed(start);

    services.Release(first);
    services.Release(second);
    return true;
}

uint32_t TimeWidthCopy(unsigned width, uint32_t size, uint32_t passes, bool* allocated,
                       MeasurementServices& services)
{
    TimedInterval interval;
    const bool held = TimeWidthCopyInterval(width, size, passes, services, interval);
    if (allocated)
        *allocated = held;
    // A very short copy can also give 0 ms; only *allocated tells that from a failure.
    return held ? interval.ElapsedMs() : 0;
}
