// The clock checks and the warm-up, through a measurement's own services.
#include "engine/checks/PreRunChecks.h"

#include "engine/Kernels.h"

namespace {

// Copies two heap blocks onto each other in a timed bracket; the rate in MB/s on the precise
// clock (NaN when it saw no time pass).
double WarmUpCopyRate(MeasurementServices& services, void* first, void* second)
{
    const ClockReading start = services.BeginTimed();
    PingPongCopy(first, second, kWarmUpBlockBytes, kWarmUpRepeats);
    const TimedInterval interval = services.EndTimed(start);
    // With eight repeats of 256 KB counted in both directions this is 4 MB, so an interval of
    // 1000000 ns gives 4000 MB/s.
    const double megabytes = 2.0 * kWarmUpRepeats * kWarmUpBlockBytes / (1024.0 * 1024.0);
    const uint64_t ns = interval.ElapsedNs();
    return ns == 0 ? 0.0 : megabytes * 1e9 / static_cast<double>(ns);
}

}  // namespace

uint64_t PreRunChecks::MillisecondTickNs() const
{
    // The fallback keeps a 0 from reaching the tick rule, where it means an unknown resolution and
    // suppresses the judgement.
    return millisecond.resolutionNs != 0 ? millisecond.resolutionNs : 1000000;
}

PreRunChecks RunPreRunChecks(MeasurementServices& services)
{
    PreRunChecks checks;
    // Taken before the clock checks so that costNs covers them as well as the allocations, the
    // warm-up and the releases.
    const uint64_t start = services.ReadPreciseNs();
    checks.precise = CheckPreciseClock([&services] { return services.ReadPreciseNs(); });
    checks.millisecond = CheckMillisecondClock([&services] { return services.ReadClockMs(); });
    for (const std::string& w : ClockCheckWarnings("the precise clock", checks.precise))
        checks.warnings.push_back(w);
    for (const std::string& w : ClockCheckWarnings("the whole-millisecond clock", checks.millisecond))
        checks.warnings.push_back(w);

    void* first = services.Allocate(kWarmUpBlockBytes);
    void* second = services.Allocate(kWarmUpBlockBytes);
    // The copy needs both blocks. If either is missing, warmedUp stays false and a warning takes
    // the place of the warm-up, while the clock results are still returned.
    if (first != nullptr && second != nullptr) {
        // The rate callback uses both blocks, so they may be released only after WarmUp has
        // returned.
        checks.warmUp = WarmUp([&] { return WarmUpCopyRate(services, first, second); },
                               [&services] { return services.ReadPreciseNs(); }, kWarmUpBounds);
        checks.warmedUp = true;
        const std::string warning = WarmUpWarning(checks.warmUp, kWarmUpBounds);
        if (!warning.empty())
            checks.warnings.push_back(warning);
    } else {
        checks.warnings.push_back("the warm-up's two blocks of " +
                                  std::to_string(kWarmUpBlockBytes / 1024) +
                                  " KB could not be had: no warm-up before measuring");
    }
    // Each block is tested on its own because one allocation can succeed when the other fails, and
    // that one must still be released.
    if (first != nullptr)
        services.Release(first);
    if (second != nullptr)
        services.Release(second);
    checks.costNs = services.ReadPreciseNs() - start;
    return checks;
}
