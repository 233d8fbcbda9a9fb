// The scan's loop over sizes, and the measurements at each.
#include "engine/hierarchy/ScanRunner.h"

#include <limits>
#include <memory>
#include <string>

#include "engine/Kernels.h"
#include "engine/hierarchy/LatencyChain.h"
#include "engine/hierarchy/ScanBlocks.h"
#include "engine/hierarchy/ScanSizes.h"
#include "engine/checks/ThreadWarnings.h"
#include "engine/threads/Span.h"
#include "engine/threads/ThreadTeam.h"

namespace {

// A multi-thread copy's times beyond the slowest thread's: empty for one thread.
struct CopyTeam
{
    std::vector<uint64_t> threadNs;
    uint64_t spanNs = 0;
    uint64_t skewNs = 0;
};

const uint64_t kWarmUpMinimums = 5;  // the warm-up: five of the shortest measurements

uint64_t Bytes(uint32_t kb)
{
    return static_cast<uint64_t>(kb) * 1024;
}

// The blocks each thread holds: three for a triad (two sources and the target, each its
// own), else two.
size_t BlocksFor(const KernelRow* kernel)
{
    return kernel != nullptr && kernel->blocks == 3 ? 3 : 2;
}

std::string BlocksName(size_t blocks, int threads)
{
    return std::string(blocks == 3 ? "three blocks" : "two blocks") + (threads == 1 ? "" : " a thread");
}

// The team's copies: each member's blocks, mapped and touched in its own thread (and given
// back before the team ends).
class ScanWorkers
{
public:
    ScanWorkers(ThreadTeam& team, size_t bytes, const KernelRow* kernel)
        : m_team(team), m_kernel(kernel), m_blocks(team.Size()), m_intervals(team.Size())
    {
        // Touched before timing: the scan measures the hierarchy, not the first touch.
        m_team.RunInEach([&](int member, MeasurementServices& services) {
            m_blocks[member].reset(new ScanBlocks(services, bytes, BlocksFor(kernel)));
            if (m_blocks[member]->Held())
                m_blocks[member]->Touch();
        });
    }

    // Every member holds its blocks, touched.
    bool Held() const
    {
        for (const std::unique_ptr<ScanBlocks>& blocks : m_blocks)
            if (!blocks || !blocks->Held())
                return false;
        return true;
    }

    // A ping-pong of 'repeats' between the first 'bytes' of each member's two blocks, all
    // starting together: the slowest member's own time on the precise clock, with each
    // member's own time, the span and the start skew in 'team' (left empty for one thread).
    uint64_t Copy(uint32_t bytes, uint32_t repeats, CopyTeam& team)
    {
        m_team.RunInEach([&](int member, MeasurementServices& services) {
            const ScanBlocks& blocks = *m_blocks[member];
            if (m_kernel != nullptr) {
                KernelBlocks kernelBlocks;
                kernelBlocks.target = blocks.First();
                kernelBlocks.source = blocks.Second();
                kernelBlocks.scaled = blocks.Third() != nullptr ? blocks.Third() : blocks.Second();
                const size_t whole = KernelBytes(bytes);
                const KernelFunction run = m_kernel->run;
                const ClockReading start = services.BeginTimed();
                run(kernelBlocks, whole, repeats);
                m_intervals[member] = services.EndTimed(start);
                return;
            }
            const ClockReading start = services.BeginTimed();
            PingPongCopy(blocks.First(), blocks.Second(), bytes, repeats);
            m_intervals[member] = services.EndTimed(start);
        });
        team = CopyTeam();
        if (m_team.Size() == 1)
            return m_intervals[0].ElapsedNs();
        for (const TimedInterval& interval : m_intervals)
            team.threadNs.push_back(interval.ElapsedNs());
        const TeamTimes times = TeamTimesOf(m_intervals);
        team.spanNs = times.spanNs;
        team.skewNs = times.skewNs;
        return times.slowest.ElapsedNs();
    }

    // Runs 'job' with the first member's blocks and services, in its thread, the others idle.
    void InFirstThread(const std::function<void(const ScanBlocks&, MeasurementServices&)>& job)
    {
        m_team.RunInOne(0, [&](int, MeasurementServices& services) { job(*m_blocks[0], services); });
    }

    // A table kernel's block at a size: whole steps of it.
    size_t KernelBytes(uint32_t bytes) const
    {
        return bytes - bytes % m_kernel->stepBytes;
    }

    // The bytes a table kernel moves in one pass over 'bytes' (0 for the ping-pong).
    double KernelBytesPerPass(uint32_t bytes) const
    {
        return m_kernel == nullptr ? 0.0
                                   : static_cast<double>(KernelBytes(bytes)) *
                                         (m_kernel->bytesRead + m_kernel->bytesWritten);
    }

private:
    ThreadTeam& m_team;
    const KernelRow* m_kernel;
    std::vector<std::unique_ptr<ScanBlocks>> m_blocks;
    std::vector<TimedInterval> m_intervals;
};

// Times copies at one size until the slowest thread's lasts the minimum: repeats and that
// time, and the team's times of the call that counted.
TimedCall TimeCopy(ScanWorkers& workers, uint32_t sizeKB, uint64_t count, uint64_t minimumNs,
                   CopyTeam& team)
{
    const uint32_t bytes = static_cast<uint32_t>(Bytes(sizeKB));
    return RepeatUntilLongEnough(
        [&](uint64_t repeats) {
            return workers.Copy(bytes, static_cast<uint32_t>(repeats), team);
        },
        count, minimumNs, std::numeric_limits<uint32_t>::max());
}

void MeasureCopy(ScanWorkers& workers, ScanPoint& point, int runs, uint64_t minimumNs)
{
    uint64_t count = 1;
    CopyTeam team;
    for (int run = 0; run < runs; ++run) {
        const TimedCall call = TimeCopy(workers, point.sizeKB, count, minimumNs, team);
        point.copyRepeats.push_back(call.count);
        point.copyNs.push_back(call.ns);
        point.threadCopyNs.resize(team.threadNs.size());
        for (size_t t = 0; t < team.threadNs.size(); ++t)
            point.threadCopyNs[t].push_back(team.threadNs[t]);
        if (!team.threadNs.empty()) {
            point.copySpanNs.push_back(team.spanNs);
            point.copySkewNs.push_back(team.skewNs);
        }
        count = call.count;
    }
}

void MeasureChain(void* block, uint32_t sizeKB, int runs, uint64_t minimumNs,
                  MeasurementServices& services, std::vector<uint64_t>& loads,
                  std::vector<uint64_t>& ns)
{
    void* position = LinkRandomCycle(block, static_cast<size_t>(Bytes(sizeKB)), sizeKB);
    uint64_t count = 1;
    for (int run = 0; run < runs; ++run) {
        // Each walk goes on where the last one stopped, around the same cycle.
        const TimedCall call = TimeAtLeast(
            [&](uint64_t groups) { position = FollowChain(position, static_cast<size_t>(groups)); },
            services, count, minimumNs, uint64_t(1) << 40);
        loads.push_back(call.count * kChainLoadsPerGroup);
        ns.push_back(call.ns);
        count = call.count;
    }
}

void MeasureLatency(const ScanBlocks& blocks, ScanPoint& point, int runs, uint64_t minimumNs,
                    MeasurementServices& services)
{
    // The copies have filled the first block; the chain overwrites its start.
    MeasureChain(blocks.First(), point.sizeKB, runs, minimumNs, services, point.loads, point.chaseNs);
}

// The chain once more in a block of huge pages of the point's size, mapped (and touched) for
// this size alone so that what the system granted is known for exactly this block. Returns
// the refusal when the block is not wholly in huge pages (and then measures nothing).
std::string MeasureHugeLatency(const HugeBlockMapper& mapHuge, ScanPoint& point, int runs,
                               uint64_t minimumNs, MeasurementServices& services)
{
    HugePageBlock block = mapHuge(static_cast<size_t>(Bytes(point.sizeKB)));
    point.hugeBytes = block.hugeBytes;
    point.hugeMappedBytes = block.mappedBytes;
    std::string refusal;
    if (block.AllHuge())
        MeasureChain(block.base, point.sizeKB, runs, minimumNs, services, point.hugeLoads,
                     point.hugeChaseNs);
    else
        refusal = block.refusal.empty() ? std::string("the system gave no huge pages") : block.refusal;
    UnmapHugePageBlock(block);
    return refusal;
}

// One warning for the sizes whose huge-page block was refused: how many, the first, and why.
std::string HugeRefusedWarning(const std::vector<uint32_t>& refusedKB, size_t sizes,
                               const std::string& firstRefusal)
{
    return "huge pages refused at " + std::to_string(refusedKB.size()) + " of " +
           std::to_string(sizes) + " sizes (the first at " + std::to_string(refusedKB.front()) +
           " KB: " + firstRefusal + "); those sizes have no huge-page latency";
}

// The processor may still be slow from idle when the first size is measured: the copy runs,
// unmeasured, for a few measurements' time first.
void WarmUp(ScanWorkers& workers, uint32_t sizeKB, uint64_t minimumNs)
{
    uint64_t spent = 0;
    uint64_t count = 1;
    CopyTeam team;
    while (spent < kWarmUpMinimums * minimumNs) {
        const TimedCall call = TimeCopy(workers, sizeKB, count, minimumNs, team);
        spent += call.ns;
        count = call.count;
    }
}

std::string Kb(uint64_t kb)
{
    return std::to_string(kb) + " KB";
}

// One warning for the sizes whose copy threads started too far apart, however many.
std::string SkewedStartsWarning(const ScanReport& report)
{
    SkewTally tally;
    for (const ScanPoint& point : report.points)
        for (size_t r = 0; r < point.copySkewNs.size() && r < point.copyNs.size(); ++r)
            tally.Add(Kb(point.sizeKB), static_cast<double>(point.copySkewNs[r]),
                      static_cast<double>(point.copyNs[r]));
    return tally.Warning("the copy", report.threads, "sizes", report.points.size());
}

}  // namespace

size_t SizesThatFit(const std::vector<uint32_t>& sizesKB, MemoryRoom room, int threads,
                    size_t blocks)
{
    size_t count = 0;
    for (uint32_t kb : sizesKB) {
        const uint64_t all =
            blocks * static_cast<uint64_t>(threads < 1 ? 1 : threads) * Bytes(kb);
        if ((room.physicalBytes != 0 && all > room.physicalBytes / 2) ||
            (room.addressSpaceBytes != 0 && all > room.addressSpaceBytes / 2))
            break;
        ++count;
    }
    return count;
}

ScanReport RunScan(const ScanRequest& request, MeasurementServices& services,
                   const std::function<void(const ScanReport&)>& onProgress)
{
    return RunScan(request, {&services}, nullptr, onProgress);
}

ScanReport RunScan(const ScanRequest& request, const std::vector<MeasurementServices*>& services,
                   const ThreadPinning& pin,
                   const std::function<void(const ScanReport&)>& onProgress)
{
    ScanReport report;
    report.fromKB = request.fromKB;
    report.toKB = request.toKB;
    report.stepsPerDoubling = request.stepsPerDoubling;
    report.threads = static_cast<int>(services.size());
    report.runs = request.runs;
    report.pagesRequested = PageSizesName(request.pages);
    const bool small = request.pages != PageSizes::Huge;
    const bool huge = request.pages != PageSizes::Small;
    report.kernel = request.kernel != nullptr ? request.kernel->name : "";

    MeasurementServices& first = *services.front();
    const uint64_t minimumNs = request.minimumNs;
    const std::vector<uint32_t> sizes =
        ScanSizesKB(request.fromKB, request.toKB, request.stepsPerDoubling);
    const size_t blockCount = BlocksFor(request.kernel);
    size_t count = SizesThatFit(sizes, first.Room(), report.threads, blockCount);
    const bool roomLowered = count < sizes.size();
    const std::string blocksPer = BlocksName(blockCount, report.threads);

    // Where the room looked enough but the blocks cannot be had (a fragmented address
    // space), the next size down is tried.
    ThreadTeam team(services, pin);
    report.startFailure = team.StartFailure();
    if (!report.startFailure.empty()) {
        report.complete = false;
        return report;
    }
    for (; count > 0; --count) {
        const std::unique_ptr<ScanWorkers> workers(
            new ScanWorkers(team, static_cast<size_t>(Bytes(sizes[count - 1])), request.kernel));
        if (!workers->Held())
            continue;
        if (count < sizes.size())
            report.warnings.push_back(
                "--to lowered from " + Kb(request.toKB) + " to " + Kb(sizes[count - 1]) + ": " +
                blocksPer + " of the next size " +
                (roomLowered ? "would not fit in half of the memory available"
                             : "could not be allocated"));
        for (int thread : team.Unpinned())
            report.warnings.push_back(UnpinnedWarning(thread));
        WarmUp(*workers, sizes[0], minimumNs);
        std::vector<uint32_t> refusedKB;
        std::string firstRefusal;
        for (size_t i = 0; i < count; ++i) {
            ScanPoint point;
            point.sizeKB = sizes[i];
            point.kernelBytesPerRepeat =
                workers->KernelBytesPerPass(static_cast<uint32_t>(Bytes(sizes[i])));
            MeasureCopy(*workers, point, request.runs, minimumNs);
            workers->InFirstThread([&](const ScanBlocks& blocks, MeasurementServices& own) {
                if (small)
                    MeasureLatency(blocks, point, request.runs, minimumNs, own);
                if (!huge)
                    return;
                const std::string refusal =
                    MeasureHugeLatency(request.mapHuge, point, request.runs, minimumNs, own);
                if (refusal.empty()) {
                    report.hugeObtained = true;
                    return;
                }
                if (refusedKB.empty())
                    firstRefusal = refusal;
                refusedKB.push_back(point.sizeKB);
            });
            report.points.push_back(point);
            if (onProgress)
                onProgress(report);
        }
        if (!refusedKB.empty())
            report.warnings.push_back(HugeRefusedWarning(refusedKB, count, firstRefusal));
        const std::string skewed = SkewedStartsWarning(report);
        if (!skewed.empty())
            report.warnings.push_back(skewed);
        return report;
    }
    report.complete = false;
    report.warnings.push_back(blocksPer + " of " + Kb(sizes.empty() ? 0 : sizes.front()) +
                              " could not be allocated: nothing was measured");
    return report;
}

ScanReport RunScanOnThisMachine(const ScanRequest& request, int threads,
                                const std::function<void(const ScanReport&)>& onProgress)
{
    return RunScanOnThisMachine(request, threads,
                                threads > 1 ? ThreadPinning(PinCurrentThread) : ThreadPinning(),
                                onProgress);
}

ScanReport RunScanOnThisMachine(const ScanRequest& request, int threads, const ThreadPinning& pinning,
                                const std::function<void(const ScanReport&)>& onProgress)
{
    std::vector<std::unique_ptr<SystemServices>> own;
    std::vector<MeasurementServices*> services;
    for (int i = 0; i < threads; ++i) {
        own.emplace_back(new SystemServices());
        services.push_back(own.back().get());
    }
    return RunScan(request, services, pinning, onProgress);
}
