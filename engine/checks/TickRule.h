// The rule that an interval is timed well only when it lasts at least 20 ticks of the clock
// that times it, and the warnings for the whole-ms figures that break it.
#pragma once

#include <cstdint>
#include <string>

const int kMinimumTicks = 20;

// Whether an interval of 'intervalNs' is under kMinimumTicks ticks of a clock whose tick is
// 'resolutionNs'. A clock of unknown resolution (0) gives no judgement: false.
bool UnderMinimumTicks(uint64_t intervalNs, uint64_t resolutionNs);

// For a stage timed by the whole-ms clock ('stage': "the L1 stage"), when its 'elapsedMs' is
// under the rule: "the L1 stage lasted 3 ms: under 20 ticks of the whole-millisecond clock;
// use its precise figure", the tick named when it is not 1 ms. "" when the interval is long
// enough.
std::string MillisecondStageWarning(const std::string& stage, uint32_t elapsedMs,
                                    uint64_t msResolutionNs);

// The same for an interval timed by the precise clock: "the L1 stage lasted 1.500 us: under
// 20 ticks of the precise clock (100 ns a tick); even its precise figure is coarse". "" when
// the interval is long enough.
std::string PreciseIntervalWarning(const std::string& stage, uint64_t intervalNs,
                                   uint64_t preciseResolutionNs);

// For a stored whole-ms rate read from an interval under the rule ('figure': "the L1 stage"):
// the stored rate, the reading it came from and the precise rate, which is the one to use
// (cache --l1 1 --l2 2 stores 1953125 MB/s from a 0 ms reading). 'preciseRate' is NaN when
// the precise clock gave none. "" when the interval is long enough.
std::string StoredRateWarning(const std::string& figure, double storedRate, uint32_t elapsedMs,
                              uint64_t msResolutionNs, double preciseRate);
