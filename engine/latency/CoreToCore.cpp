// Two pinned threads and one line between them.
#include "engine/latency/CoreToCore.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/latency/HandoverKernels.h"
#include "engine/latency/LatencyTeam.h"

namespace {

using HandoverKernel = size_t (*)(size_t*, size_t, size_t);

// The line alone in two lines' space, so that the adjacent-line prefetcher brings in nothing
// that either thread writes. Aligned by hand: over-aligned allocation would import functions
// that Windows XP's C library may lack.
class SharedLine
{
public:
    // Three spans leave room to align by hand: Value() skips at most one, so at least two remain
    // from the line on. The zero fill matters too, because 0 is the value member 0 waits for
    // first.
    SharedLine() : m_space(3 * kSpan, 0) {}
    size_t* Value()
    {
        // Stepping one span on and then rounding down lands 1 to 128 bytes past the start, never
        // before it. Data at 1000 gives 1128 - 104 = 1024.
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

enum class BounceEnd { Measured, NotStarted, NotPinned };

// One kernel's samples: member 0 on 'from' starts each round trip and times a batch of them
// on its own precise clock, member 1 on 'to' answers.
BounceEnd Bounce(HandoverKernel kernel, int from, int to, int samples, int roundTrips, const LatencyThreads& threads,
                 std::vector<double>& oneWayNs, std::string& failure)
{
    // Declared before the team, so it is destroyed after it and outlives the threads' owner.
    SharedLine line;
    size_t* value = line.Value();
    const size_t perSample = static_cast<size_t>(roundTrips);
    // Both members must play the same number of rounds, or one would spin for a value that never
    // comes. 300 samples of 100 round trips make 30100 rounds for member 1, and member 0 reaches
    // the same sum in 301 calls.
    const size_t total = perSample * static_cast<size_t>(samples + 1);  // + the untimed batch
    LatencyTeam team({from, to}, threads);
    failure = team.StartFailure();
    if (!failure.empty())
        return BounceEnd::NotStarted;
    if (!team.AllPinned())
        return BounceEnd::NotPinned;
    team.Team().RunInEach([&](int member, MeasurementServices& services) {
        if (member == 1) {
            // Member 1 waits for the odd values from 1 on, in a single call, while member 0 waits
            // for the even ones from 0.
            kernel(value, 1, total);
            return;
        }
        // This untimed batch also absorbs the wait until member 1 is running. It returns the value
        // to go on from: after 100 rounds, 200.
        size_t next = kernel(value, 0, perSample);
        for (int sample = 0; sample < samples; ++sample) {
            const uint64_t begin = services.ReadPreciseNs();
            // 'next' has to be carried from batch to batch, since the line keeps counting and is
            // not reset between samples.
            next = kernel(value, next, perSample);
            const uint64_t end = services.ReadPreciseNs();
            // A round trip is two one-way moves: 20000 ns for 100 round trips are 100 ns one way.
            oneWayNs.push_back(static_cast<double>(end - begin) / (2.0 * static_cast<double>(perSample)));
        }
    });
    return BounceEnd::Measured;
}

}  // namespace

CoreToCoreLatency MeasureCoreToCore(int from, int to, int samples, int roundTripsPerSample)
{
    return MeasureCoreToCore(from, to, samples, roundTripsPerSample, LatencyThreads());
}

CoreToCoreLatency MeasureCoreToCore(int from, int to, int samples, int roundTripsPerSample,
                                    const LatencyThreads& threads)
{
    CoreToCoreLatency result;
    result.from = from;
    result.to = to;
    result.roundTripsPerSample = roundTripsPerSample;
    const std::vector<int> processors = AllowedProcessorsOf(threads);
    if (!Allowed(processors, from) || !Allowed(processors, to)) {
        // Names 'from' when it is the one not allowed, even if 'to' is not allowed either.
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
    // Reserved up front so that storing a sample between two timed batches need not allocate.
    cas.reserve(static_cast<size_t>(samples));
    store.reserve(static_cast<size_t>(samples));
    // Each kernel gets its own Bounce, hence a new team and a line that starts at 0 again. If the
    // second one fails, the first one's samples are dropped and measured stays false.
    for (HandoverKernel kernel : {&CasHandoverRounds, &StoreHandoverRounds}) {
        std::string failure;
        const BounceEnd end = Bounce(kernel, from, to, samples, roundTripsPerSample, threads,
                                     kernel == &CasHandoverRounds ? cas : store, failure);
        if (end == BounceEnd::NotStarted) {
            result.refusal = failure;
            result.threadsNotStarted = true;
            return result;
        }
        if (end == BounceEnd::NotPinned) {
            result.refusal = "the system refused to pin a thread to processor " + std::to_string(from) + " or " +
                             std::to_string(to);
            return result;
        }
    }
    result.casNs = SpreadOf(cas);
    result.storeNs = SpreadOf(store);
    result.measured = true;
    return result;
}
