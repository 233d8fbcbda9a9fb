// The scan's loop over sizes, and the blocks it measures in.
#include "cli/ScanRunner.h"

#include <cstring>
#include <limits>
#include <string>

#include "cli/LatencyChain.h"
#include "cli/ScanSizes.h"
#include "cli/ScanTiming.h"
#include "engine/Kernels.h"

namespace {

const uint64_t kWarmUpMinimums = 5;  // the warm-up: five of the shortest measurements

uint64_t Bytes(uint32_t kb)
{
    return static_cast<uint64_t>(kb) * 1024;
}

// The services' precise clock as TimeAtLeast reads it.
auto PreciseClockOf(ScanServices& services)
{
    return [&services] { return services.ReadNs(); };
}

// The string copy runs markedly slower on a block that ends where its mapping ends (a 16 KB
// ping-pong at about half speed under Wine, whose small mappings stand alone): it reaches past
// the block's end, into a page that is not there. Each block gets one touched page more.
const size_t kPageAfterBlock = 4096;

// The two blocks for the largest size; every smaller size uses their beginnings.
class BlockPair
{
public:
    BlockPair(ScanServices& services, size_t bytes)
        : m_services(services), m_bytes(bytes + kPageAfterBlock),
          m_first(services.MapBlock(m_bytes)),
          m_second(m_first ? services.MapBlock(m_bytes) : nullptr)
    {
    }
    ~BlockPair()
    {
        m_services.UnmapBlock(m_second, m_bytes);
        m_services.UnmapBlock(m_first, m_bytes);
    }
    BlockPair(const BlockPair&) = delete;
    BlockPair& operator=(const BlockPair&) = delete;

    bool Held() const { return m_second != nullptr; }

    // Writes every page of both mappings, the page after each block included, so that no
    // page fault falls into a measurement.
    void Touch() const
    {
        std::memset(m_first, 0x5a, m_bytes);
        std::memset(m_second, 0xa5, m_bytes);
    }

    void* First() const { return m_first; }
    void* Second() const { return m_second; }

private:
    ScanServices& m_services;
    size_t m_bytes;
    void* m_first;
    void* m_second;
};

void MeasureCopy(const BlockPair& blocks, ScanPoint& point, int runs, ScanServices& services)
{
    const uint32_t bytes = static_cast<uint32_t>(Bytes(point.sizeKB));
    uint64_t count = 1;
    for (int run = 0; run < runs; ++run) {
        const TimedCall call = TimeAtLeast(
            [&](uint64_t repeats) {
                PingPongCopy(blocks.First(), blocks.Second(), bytes, static_cast<uint32_t>(repeats));
            },
            PreciseClockOf(services), count, services.MinimumNs(), std::numeric_limits<uint32_t>::max());
        point.copyRepeats.push_back(call.count);
        point.copyNs.push_back(call.ns);
        count = call.count;
    }
}

void MeasureLatency(const BlockPair& blocks, ScanPoint& point, int runs,
                    ScanServices& services)
{
    // The copies have filled the first block; the chain overwrites its start.
    void* position = LinkRandomCycle(blocks.First(), static_cast<size_t>(Bytes(point.sizeKB)),
                                     point.sizeKB);
    uint64_t count = 1;
    for (int run = 0; run < runs; ++run) {
        // Each walk goes on where the last one stopped, around the same cycle.
        const TimedCall call = TimeAtLeast(
            [&](uint64_t groups) { position = FollowChain(position, static_cast<size_t>(groups)); },
            PreciseClockOf(services), count, services.MinimumNs(), uint64_t(1) << 40);
        point.loads.push_back(call.count * kChainLoadsPerGroup);
        point.chaseNs.push_back(call.ns);
        count = call.count;
    }
}

// The processor may still be slow from idle when the first size is measured: the copy runs,
// unmeasured, for a few measurements' time first.
void WarmUp(const BlockPair& blocks, uint32_t sizeKB, ScanServices& services)
{
    const uint32_t bytes = static_cast<uint32_t>(Bytes(sizeKB));
    uint64_t spent = 0;
    uint64_t count = 1;
    while (spent < kWarmUpMinimums * services.MinimumNs()) {
        const TimedCall call = TimeAtLeast(
            [&](uint64_t repeats) {
                PingPongCopy(blocks.First(), blocks.Second(), bytes, static_cast<uint32_t>(repeats));
            },
            PreciseClockOf(services), count, services.MinimumNs(), std::numeric_limits<uint32_t>::max());
        spent += call.ns;
        count = call.count;
    }
}

std::string Kb(uint64_t kb)
{
    return std::to_string(kb) + " KB";
}

}  // namespace

size_t SizesThatFit(const std::vector<uint32_t>& sizesKB, MemoryRoom room)
{
    size_t count = 0;
    for (uint32_t kb : sizesKB) {
        const uint64_t both = 2 * Bytes(kb);
        if ((room.physicalBytes != 0 && both > room.physicalBytes / 2) ||
            (room.addressSpaceBytes != 0 && both > room.addressSpaceBytes / 2))
            break;
        ++count;
    }
    return count;
}

ScanReport RunScan(const ScanRequest& request, ScanServices& services,
                   const std::function<void(const ScanReport&)>& onProgress)
{
    ScanReport report;
    report.fromKB = request.fromKB;
    report.toKB = request.toKB;
    report.stepsPerDoubling = request.stepsPerDoubling;
    report.runs = request.runs;

    const std::vector<uint32_t> sizes =
        ScanSizesKB(request.fromKB, request.toKB, request.stepsPerDoubling);
    size_t count = SizesThatFit(sizes, services.Room());
    const bool roomLowered = count < sizes.size();

    // Where the room looked enough but the blocks cannot be had (a fragmented address
    // space), the next size down is tried.
    for (; count > 0; --count) {
        BlockPair blocks(services, static_cast<size_t>(Bytes(sizes[count - 1])));
        if (!blocks.Held())
            continue;
        if (count < sizes.size())
            report.warnings.push_back(
                "--to lowered from " + Kb(request.toKB) + " to " + Kb(sizes[count - 1]) +
                (roomLowered ? ": two blocks of the next size would not fit in half of the "
                               "memory available"
                             : ": two blocks of the next size could not be allocated"));
        // Touched before timing: the scan measures the hierarchy, not the first touch.
        blocks.Touch();
        WarmUp(blocks, sizes[0], services);
        for (size_t i = 0; i < count; ++i) {
            ScanPoint point;
            point.sizeKB = sizes[i];
            MeasureCopy(blocks, point, request.runs, services);
            MeasureLatency(blocks, point, request.runs, services);
            report.points.push_back(point);
            if (onProgress)
                onProgress(report);
        }
        return report;
    }
    report.complete = false;
    report.warnings.push_back("two blocks of " + Kb(sizes.empty() ? 0 : sizes.front()) +
                              " could not be allocated: nothing was measured");
    return report;
}
