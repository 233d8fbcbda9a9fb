// The latency command's measurement: at each size and page size, the time per load of 1, 2,
// 4, ... chains interleaved in one thread, and the misses in flight that they achieve.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/MeasurementServices.h"
#include "engine/pages/PageSizes.h"

struct LatencySweepRequest
{
    std::vector<int> sizesKB;              // each at least 1
    std::vector<int> chains;               // each 1..64
    PageSizes pages = PageSizes::Small;    // Both: every size twice, small pages first
    // Short rounds, many of them: on a shared machine a round the scheduler interrupts counts
    // the other programs' time, and rounds far shorter than a time slice seldom are; their
    // median leaves that time out.
    double roundNs = 50e3;                 // the aim for one timed round
    uint64_t minLoads = 256;               // loads of all chains per timed round, at least
    int rounds = 101;                      // timed rounds per figure (their median counts)
    HugeBlockMapper mapHuge = MapHugePageBlock;
    // The clock and the small-page blocks; nullptr: the system's.
    MeasurementServices* services = nullptr;
};

struct LatencyRow
{
    uint32_t sizeKB = 0;
    bool hugePages = false;     // the block was wholly in huge pages (never said otherwise)
    uint64_t hugeKB = 0;        // of the block, the KB the system gave in huge pages
    int chains = 0;
    double nsPerLoad = 0;       // median over the rounds; NaN when not measured
    double missesInFlight = 0;  // one chain's ns per load over this row's; NaN when unknown
    uint64_t loadsPerRound = 0;
};

struct LatencySweep
{
    std::string pagesRequested = "small";
    bool hugeObtained = false;
    std::vector<LatencyRow> rows;       // per page size, per size, per chain count
    std::vector<std::string> warnings;
};

// The smallest block that gives every chain two lines: the sizes below it are refused by
// the caller (64 chains need 8 KB).
uint32_t SmallestLatencySizeKB(const std::vector<int>& chains);

// Measures every size in every page size asked for, in the calling thread. One chain's time
// per load, from a short first estimate, sets the loads per round: N chains get N times one
// chain's loads (a round of roundNs where they overlap fully, longer where not). Each size gets a
// block of its own (in small pages from request.services, or in huge pages through
// request.mapHuge, touched),
// given back before the next. One chain is always timed first at each size (its time is
// what the misses in flight are measured against) and is a row only where asked for. A
// huge-page block that is not wholly in huge pages is not measured: its rows are left out
// and a warning says why. A block that cannot be had at all is a warning too.
LatencySweep RunLatencySweep(const LatencySweepRequest& request);
