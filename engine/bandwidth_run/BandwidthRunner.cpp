// The bandwidth runner: private blocks per thread, synchronised starts, the slowest thread's
// own time as the time.
#include "engine/bandwidth_run/BandwidthRunner.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/bandwidth_run/StreamingWindow.h"
#include "engine/hierarchy/ScanTiming.h"
#include "engine/statistics/MiBPerSecond.h"
#include "engine/statistics/SampleSummary.h"
#include "engine/threads/Span.h"
#include "engine/threads/ThreadTeam.h"

namespace {

std::vector<double> Rates(const BandwidthSample& sample, double bytesPerPass)
{
    std::vector<double> rates;
    for (size_t i = 0; i < sample.ns.size() && i < sample.passes.size(); ++i)
        rates.push_back(MiBPerSecond(bytesPerPass * static_cast<double>(sample.passes[i]),
                                     static_cast<double>(sample.ns[i])));
    return rates;
}

// Where a block starts in a member's arena: whole pages apart, as separate mappings would be.
const size_t kArenaAlignment = 4096;

size_t ArenaStride(size_t blockBytes)
{
    return (blockBytes + kArenaAlignment - 1) / kArenaAlignment * kArenaAlignment;
}

// The same blocks from 'offset' on: where a sub-call's slice starts.
KernelBlocks Slice(const KernelBlocks& blocks, size_t offset)
{
    KernelBlocks slice;
    slice.target = blocks.target ? static_cast<char*>(blocks.target) + offset : nullptr;
    slice.source = blocks.source ? static_cast<const char*>(blocks.source) + offset : nullptr;
    slice.scaled = blocks.scaled ? static_cast<const char*>(blocks.scaled) + offset : nullptr;
    return slice;
}

}  // namespace

// One member's blocks: slices of one fresh mapping, written once in the member's own thread
// so that its pages are in (and near it) before anything is timed. The mapping serves every
// later measurement that fits in it: faulting in gigabytes anew for each thread count and
// kernel would cost more than all the timed calls together.
class BandwidthRunner::MemberArena
{
public:
    explicit MemberArena(MeasurementServices& services) : m_services(services) {}
    ~MemberArena() { Release(); }
    MemberArena(const MemberArena&) = delete;
    MemberArena& operator=(const MemberArena&) = delete;

    // 'count' blocks of 'bytes' each; false when the mapping they need cannot be had (and
    // the arena then holds nothing). Called in the member's own thread.
    bool Hold(unsigned count, size_t bytes)
    {
        m_count = count;
        m_stride = ArenaStride(bytes);
        const size_t need = m_stride * count;
        if (need <= m_bytes)
            return true;
        Release();
        m_base = static_cast<char*>(m_services.MapFresh(need));
        if (m_base == nullptr)
            return false;
        m_bytes = need;
        std::memset(m_base, 0x5a, need);
        return true;
    }

    // The first block is stored to, the second loaded, the third scaled; a kernel of one
    // block finds it in both places (a read kernel loads its source).
    KernelBlocks AsKernelBlocks() const
    {
        KernelBlocks blocks;
        blocks.target = m_count > 0 ? m_base : nullptr;
        blocks.source = m_count > 1 ? m_base + m_stride : blocks.target;
        blocks.scaled = m_count > 2 ? m_base + 2 * m_stride : nullptr;
        return blocks;
    }

private:
    void Release()
    {
        if (m_base != nullptr)
            m_services.UnmapFresh(m_base, m_bytes);
        m_base = nullptr;
        m_bytes = 0;
    }

    MeasurementServices& m_services;
    char* m_base = nullptr;
    size_t m_bytes = 0;
    unsigned m_count = 0;
    size_t m_stride = 0;
};

std::vector<double> BandwidthSample::KernelRates() const
{
    return Rates(*this, kernelBytesPerPass);
}

std::vector<double> BandwidthSample::BusRates() const
{
    return Rates(*this, busBytesPerPass);
}

double BandwidthSample::KernelMbS() const
{
    return MedianOf(KernelRates());
}

double BandwidthSample::BusMbS() const
{
    return MedianOf(BusRates());
}

double BandwidthSample::StreamingMbS() const
{
    // A run whose threads never all ran at once has none (NaN), which the median leaves out.
    return MedianOf(streamingRates);
}

size_t BlockBytesFor(const KernelRow& row, uint64_t workingSetBytes, int threads)
{
    if (threads < 1 || row.blocks == 0)
        return 0;
    const uint64_t share = workingSetBytes / static_cast<uint64_t>(threads) / row.blocks;
    if (share > std::numeric_limits<size_t>::max())
        return 0;
    return WholeSteps(row, static_cast<size_t>(share));
}

uint32_t SmallestWorkingSetKB(const KernelRow& row, int threads)
{
    const uint64_t bytes = static_cast<uint64_t>(row.stepBytes) * row.blocks *
                           static_cast<uint64_t>(threads < 1 ? 1 : threads);
    return static_cast<uint32_t>((bytes + 1023) / 1024);
}

BandwidthRunner::BandwidthRunner(const std::vector<MeasurementServices*>& services,
                                 const ThreadPinning& pin)
    : m_team(new ThreadTeam(services, pin)), m_arenas(services.size())
{
}

BandwidthRunner::~BandwidthRunner() = default;

int BandwidthRunner::Size() const
{
    return m_team->Size();
}

std::vector<int> BandwidthRunner::Unpinned() const
{
    return m_team->Unpinned();
}

std::string BandwidthRunner::StartFailure() const
{
    return m_team->StartFailure();
}

BandwidthSample BandwidthRunner::Measure(const KernelRow& row, uint64_t workingSetBytes,
                                         int threads, int runs, uint64_t minimumNs)
{
    threads = std::max(1, std::min(threads, Size()));
    BandwidthSample sample;
    sample.kernel = row.name;
    sample.workingSetBytes = workingSetBytes;
    sample.blockBytes = BlockBytesFor(row, workingSetBytes, threads);
    sample.threads = threads;
    const double perPass = static_cast<double>(sample.blockBytes) * threads;
    sample.kernelBytesPerPass = perPass * (row.bytesRead + row.bytesWritten);
    sample.busBytesPerPass = perPass * row.busBytes;
    if (sample.blockBytes == 0 || row.run == nullptr)
        return sample;

    std::vector<char> held(static_cast<size_t>(threads), 0);
    m_team->RunInEach([&](int member, MeasurementServices& services) {
        if (member >= threads)
            return;
        if (!m_arenas[member])
            m_arenas[member].reset(new MemberArena(services));
        held[member] = m_arenas[member]->Hold(row.blocks, sample.blockBytes) ? 1 : 0;
    });
    for (int t = 0; t < threads; ++t)
        if (!held[t] || !m_team->Started(t))
            return sample;

    std::vector<TimedInterval> intervals(static_cast<size_t>(threads));
    std::vector<SubCallTimes> subCalls(static_cast<size_t>(threads));
    TeamTimes last;  // of the call timed last
    const KernelFunction run = row.run;
    const size_t bytes = sample.blockBytes;
    const auto timeOnce = [&](uint64_t passes) {
        const std::vector<SubCall> plan = PlanSubCalls(passes, bytes, row.stepBytes, kBandwidthSubCalls);
        for (SubCallTimes& own : subCalls) {
            own.boundaryNs.assign(plan.size() + 1, 0);
            own.blockBytes.clear();
            for (const SubCall& sub : plan)
                own.blockBytes.push_back(static_cast<uint64_t>(sub.bytes) * sub.passes);
        }
        m_team->RunInEach([&](int member, MeasurementServices& services) {
            if (member >= threads)
                return;
            const KernelBlocks whole = m_arenas[member]->AsKernelBlocks();
            std::vector<KernelBlocks> slices;
            for (const SubCall& sub : plan)
                slices.push_back(Slice(whole, sub.offset));
            std::vector<uint64_t>& boundaries = subCalls[member].boundaryNs;
            const size_t final = plan.size() - 1;
            const ClockReading start = services.BeginTimed();
            for (size_t i = 0; i < final; ++i) {
                run(slices[i], plan[i].bytes, static_cast<uint32_t>(plan[i].passes));
                boundaries[i + 1] = services.ReadPreciseNs();
            }
            run(slices[final], plan[final].bytes, static_cast<uint32_t>(plan[final].passes));
            intervals[member] = services.EndTimed(start);
            boundaries.front() = start.ns;
            boundaries.back() = intervals[member].end.ns;
        });
        last = TeamTimesOf(intervals);
        return last.slowest.ElapsedNs();
    };
    // One unrecorded measurement first: a call delayed by the system (a member not yet on its
    // processor) can last the minimum with far too few passes; the runs start from the count
    // the warm-up reached.
    uint64_t count = RepeatUntilLongEnough(timeOnce, 1, minimumNs,
                                           std::numeric_limits<uint32_t>::max()).count;
    for (int r = 0; r < runs; ++r) {
        const TimedCall call = RepeatUntilLongEnough(timeOnce, count, minimumNs,
                                                     std::numeric_limits<uint32_t>::max());
        sample.passes.push_back(call.count);
        sample.ns.push_back(call.ns);
        sample.spanNs.push_back(last.spanNs);
        sample.skewNs.push_back(last.skewNs);
        double ownSum = 0;
        // A thread without time has no rate, and then neither has the sum.
        for (const TimedInterval& own : intervals)
            ownSum += MiBPerSecond(sample.kernelBytesPerPass / threads * static_cast<double>(call.count),
                                   static_cast<double>(own.ElapsedNs()));
        sample.ownRateSums.push_back(ownSum);
        sample.streamingRates.push_back(
            threads == 1 ? sample.KernelRates().back()
                         : StreamingMiBs(StreamingWindowOf(subCalls), row.bytesRead + row.bytesWritten));
        count = call.count;
    }
    sample.measured = true;
    return sample;
}
