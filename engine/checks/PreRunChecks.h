// The checks made before measuring, on the services that then measure: both clocks'
// resolution and monotonicity, and the warm-up until the processor's frequency holds still.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/MeasurementServices.h"
#include "engine/checks/ClockCheck.h"
#include "engine/checks/WarmUp.h"

struct PreRunChecks
{
    ClockCheck precise;
    ClockCheck millisecond;
    WarmUpResult warmUp;
    bool warmedUp = false;           // false when the warm-up's blocks could not be had
    uint64_t costNs = 0;             // all the checks together, on the precise clock
    std::vector<std::string> warnings;

    // The whole-ms clock's tick as the check saw it; 1 ms when it never moved.
    uint64_t MillisecondTickNs() const;
};

// The warm-up's measurement: two blocks of this size copied onto each other a few times,
// a fraction of a millisecond each, within at most half a second in all.
const uint32_t kWarmUpBlockBytes = 256 * 1024;
const uint32_t kWarmUpRepeats = 8;
const WarmUpBounds kWarmUpBounds = {0.02, 500000000, 200};

// Runs the clock checks and the warm-up through 'services' (its clocks, its heap blocks and
// the ping-pong copy kernel in a timed bracket).
PreRunChecks RunPreRunChecks(MeasurementServices& services);
