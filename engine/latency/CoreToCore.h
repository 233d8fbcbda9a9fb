// How long one cache line takes to move from one processor to another: two pinned threads
// bounce it, by compare-and-swap and by plain store and load.
#pragma once

#include <string>

#include "engine/latency/LatencyTeam.h"
#include "engine/latency/SampleSpread.h"

// Enough samples for a stable median and spread, and round trips enough per sample that the
// clock's own cost (some tens of ns) stays small beside a hundred one-way trips.
const int kCoreToCoreSamples = 300;
const int kCoreToCoreRoundTripsPerSample = 100;

struct CoreToCoreLatency
{
    bool measured = false;
    std::string refusal;       // why nothing was measured
    bool threadsNotStarted = false;  // the refusal: the system could not start a thread
    int from = -1;             // the processor that starts each round trip and times it
    int to = -1;               // the processor that answers
    int roundTripsPerSample = 0;
    // One-way latency in ns (a round trip's time / 2), one sample per batch of round trips.
    SampleSpread casNs;
    SampleSpread storeNs;
};

// Pins one thread to processor 'from' and one to 'to' (numbers as AllowedProcessors gives
// them; two distinct ones), lets them hand a line back and forth for one untimed batch, then
// takes 'samples' samples of 'roundTripsPerSample' round trips each, first by lock cmpxchg,
// then by store and load. Only the kernel lies inside each timed batch (precise clock).
// Refused, with the reason, for equal or unknown processors, no samples, or a thread that
// could not be pinned.
// The threads are a LatencyTeam's: member 0 on 'from' times with its services, member 1 answers.
CoreToCoreLatency MeasureCoreToCore(int from, int to, int samples, int roundTripsPerSample,
                                    const LatencyThreads& threads);
// The same on the system's processors, clocks and pinning.
CoreToCoreLatency MeasureCoreToCore(int from, int to, int samples, int roundTripsPerSample);
