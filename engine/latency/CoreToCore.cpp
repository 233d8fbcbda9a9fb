// Two pinned threads and one line between them.
#include "engine/latency/CoreToCore.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/Clock.h"
#include "engine/latency/HandoverKernels.h"
#include "engine/latency/ProcessorPinning.h"

namespace {

using HandoverKernel = size_t (*)(size_t*, size_t, size_t);

// The line alone in two lines' space, so that the adjacent-line prefetcher brings in nothing
// that either thread writes. Aligned by hand: over-aligned allocation would import functions
// that Windows XP's C library may lack.
class SharedLine
{
public:
    SharedLine() : m_space(3 * kSpan, 0) {}
    size_t* Value()
    {
        const uintptr_t at = reinterpret_cast<uintptr_t>(m_space.data()) + kSpan;
        return reinterpret_cast<size_t*>(at - at % kSpan);
    }

private:
    static const uintptr_t kSpan = 128;
    std::vector<char> m_space;
};

bool Allowed(const std::vector<int>& processors, int processor)
{
    return std::find(processors.begin(), processors.end(), processor) != processors.end();
}

// Both threads report whether they are pinned, then wait for the other; false when either
// could not be pinned, so that neither waits for a partner that never comes.
class PinnedStart
{
public:
    bool Arrive(bool pinned)
    {
        if (!pinned)
            m_failed.store(true);
        m_arrived.fetch_add(1);
        while (m_arrived.load() < 2)
            std::this_thread::yield();
        return !m_failed.load();
    }

private:
    std::atomic<int> m_arrived{0};
    std::atomic<bool> m_failed{false};
};

// One kernel's samples; false when a thread could not be pinned.
bool Bounce(HandoverKernel kernel, int from, int to, int samples, int roundTrips,
            std::vector<double>& oneWayNs)
{
    SharedLine line;
    size_t* value = line.Value();
    PinnedStart start;
    const size_t perSample = static_cast<size_t>(roundTrips);
    const size_t total = perSample * static_cast<size_t>(samples + 1);  // + the untimed batch
    bool pinned = true;

    std::thread answering([&] {
        if (start.Arrive(PinThisThreadTo(to)))
            kernel(value, 1, total);
    });
    std::thread timing([&] {
        pinned = start.Arrive(PinThisThreadTo(from));
        if (!pinned)
            return;
        size_t next = kernel(value, 0, perSample);
        for (int sample = 0; sample < samples; ++sample) {
            const uint64_t begin = ReadPreciseNs();
            next = kernel(value, next, perSample);
            const uint64_t end = ReadPreciseNs();
            oneWayNs.push_back(static_cast<double>(end - begin) / (2.0 * static_cast<double>(perSample)));
        }
    });
    timing.join();
    answering.join();
    return pinned;
}

}  // namespace

CoreToCoreLatency MeasureCoreToCore(int from, int to, int samples, int roundTripsPerSample)
{
    CoreToCoreLatency result;
    result.from = from;
    result.to = to;
    result.roundTripsPerSample = roundTripsPerSample;
    const std::vector<int> processors = AllowedProcessors();
    if (!Allowed(processors, from) || !Allowed(processors, to)) {
        result.refusal = "processor " + std::to_string(Allowed(processors, from) ? to : from) +
                         " is not one this process may run on";
        return result;
    }
    if (from == to) {
        result.refusal = "a line between processor " + std::to_string(from) + " and itself does not move";
        return result;
    }
    if (samples < 1 || roundTripsPerSample < 1) {
        result.refusal = "no samples asked for";
        return result;
    }
    std::vector<double> cas;
    std::vector<double> store;
    cas.reserve(static_cast<size_t>(samples));
    store.reserve(static_cast<size_t>(samples));
    if (!Bounce(&CasHandoverRounds, from, to, samples, roundTripsPerSample, cas) ||
        !Bounce(&StoreHandoverRounds, from, to, samples, roundTripsPerSample, store)) {
        result.refusal = "the system refused to pin a thread to processor " + std::to_string(from) +
                         " or " + std::to_string(to);
        return result;
    }
    result.casNs = SpreadOf(cas);
    result.storeNs = SpreadOf(store);
    result.measured = true;
    return result;
}
