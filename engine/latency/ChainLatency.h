// The time per load of several chains interleaved in one thread, and the misses in flight
// that it implies.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/MeasurementServices.h"

struct ChainLatency
{
    bool measured = false;  // false: chains outside 1..64, or too few lines for them
    int chains = 0;
    size_t bytes = 0;
    double nsPerLoad = 0;       // median over the rounds of (time / loads of all chains)
    uint64_t loadsPerRound = 0;
};

// Links 'chains' random cycles through the block (LinkChainSet), follows them once untimed
// through every line so that the block is where a long walk leaves it, then times 'rounds'
// walks of at least 'minLoads' loads each, each going on where the last one stopped. Only the
// kernel lies inside the timed interval, read on the precise clock. Many short rounds and
// their median keep out the time that a busy machine gives to other programs mid-round.
// The block's contents are overwritten.
// 'clock' reads the precise clock; the second form reads the system's.
ChainLatency MeasureChainLatency(void* block, size_t bytes, int chains, uint64_t minLoads, int rounds,
                                 MeasurementServices& clock);
ChainLatency MeasureChainLatency(void* block, size_t bytes, int chains, uint64_t minLoads, int rounds);

// The misses in flight that N chains achieve, as this program defines it: the time per load
// of one chain (a load's full latency) divided by the time per load of N chains at the same
// size. N where the N chains overlap perfectly, 1 where they do not overlap at all. 0 when
// either time is not positive.
double EffectiveMissesInFlight(double nsPerLoadOneChain, double nsPerLoadManyChains);
