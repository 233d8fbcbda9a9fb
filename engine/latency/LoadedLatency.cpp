// The chase thread, the load threads, and the steps between them.
#include "engine/latency/LoadedLatency.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/latency/ChainKernels.h"
#include "engine/latency/ChainSet.h"
#include "engine/statistics/MiBPerSecond.h"

namespace {

const uint64_t kChaseSeed = 0x6c6f61646564ull;

enum class Phase { Idle, Load, Stop };

// What the chase thread tells the load threads, and what they count back.
struct LoadControl
{
    // Idle load threads block until the phase changes: a thread that woke to look now and
    // then would keep its processor busy (and, in a virtual machine, the host's core that
    // the chase may share), so that the no-load figure would not be one.
    void SetPhase(Phase next)
    {
        // Storing under the mutex keeps the change from falling between a waiter's look at the
        // phase and its sleep; the notification would then be lost and the thread would stay
        // blocked.
        const std::lock_guard<std::mutex> lock(mutex);
        phase.store(static_cast<int>(next));
        changed.notify_all();
    }
    void AwaitWork()
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Stop ends the wait as well as Load, so a thread that never got any work can still be
        // joined.
        changed.wait(lock, [this] { return phase.load() != static_cast<int>(Phase::Idle); });
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<int> phase{static_cast<int>(Phase::Idle)};
    std::atomic<uint32_t> delayNs{0};
    std::atomic<int> pinned{0};
    std::atomic<int> ready{0};
};

// Ends the load when the chase ends, by return or by exception: the load threads never wait
// for a chase that is gone.
struct StopAtEnd
{
    explicit StopAtEnd(LoadControl& load) : control(load) {}
    ~StopAtEnd() { control.SetPhase(Phase::Stop); }
    LoadControl& control;
};

// One load thread's count, on a line of its own.
struct LoadCounter
{
    std::atomic<uint64_t> bytes{0};
    std::atomic<bool> gaveUp{false};  // no memory for its blocks: it never counts
    char apart[48] = {};
};

void SpinUntil(MeasurementServices& clock, uint64_t deadline)
{
    while (clock.ReadPreciseNs() < deadline)
        __builtin_ia32_pause();
}

// The kernel's blocks, fresh from the load thread's services and each touched once, so that
// every page exists before anything is timed.
class LoadBlocks
{
public:
    LoadBlocks(MeasurementServices& services, unsigned count, size_t bytes) : m_services(services), m_bytes(bytes)
    {
        for (unsigned i = 0; i < count; ++i) {
            char* block = static_cast<char*>(services.MapFresh(bytes));
            if (!block) {
                m_ok = false;
                continue;
            }
            for (size_t at = 0; at < bytes; at += 4096)
                block[at] = 1;
            m_blocks.push_back(block);
        }
    }
    ~LoadBlocks()
    {
        for (char* block : m_blocks)
            m_services.UnmapFresh(block, m_bytes);
    }
    LoadBlocks(const LoadBlocks&) = delete;
    LoadBlocks& operator=(const LoadBlocks&) = delete;

    bool Ok() const { return m_ok && !m_blocks.empty(); }
    char* At(unsigned i) { return m_blocks[std::min<size_t>(i, m_blocks.size() - 1)]; }

private:
    MeasurementServices& m_services;
    size_t m_bytes;
    std::vector<char*> m_blocks;
    bool m_ok = true;
};

void RunLoad(const KernelRow& kernel, size_t blockBytes, MeasurementServices& services, LoadControl& control,
             LoadCounter& counter)
{
    LoadBlocks blocks(services, kernel.blocks, blockBytes);
    const size_t burst = WholeSteps(kernel, kLoadedBurstBytes);
    // Rounded, not cut: a kernel's shares (2/3 + 1/3) add up to a hair below 1 in the x87's
    // wider arithmetic, and cutting would lose a byte a burst.
    const uint64_t moved = static_cast<uint64_t>(
        std::llround((kernel.bytesRead + kernel.bytesWritten) * static_cast<double>(burst)));
    if (!blocks.Ok() || burst == 0)
        counter.gaveUp.store(true);
    control.ready.fetch_add(1);
    if (counter.gaveUp.load())
        return;
    size_t offset = 0;
    for (;;) {
        const int phase = control.phase.load(std::memory_order_relaxed);
        if (phase == static_cast<int>(Phase::Stop))
            return;
        if (phase == static_cast<int>(Phase::Idle)) {
            control.AwaitWork();
            continue;
        }
        KernelBlocks at;
        at.target = blocks.At(0) + offset;
        at.source = blocks.At(1) + offset;
        at.scaled = blocks.At(2) + offset;
        kernel.run(at, burst, 1);
        offset += burst;
        if (offset + burst > blockBytes)
            offset = 0;
        counter.bytes.store(counter.bytes.load(std::memory_order_relaxed) + moved, std::memory_order_relaxed);
        const uint32_t delay = control.delayNs.load(std::memory_order_relaxed);
        if (delay != 0)
            SpinUntil(services, services.ReadPreciseNs() + delay);
    }
}

// One chain through a block, ready to be followed.
struct Chase
{
    HugePageBlock block;   // in huge pages, from the request's mapper
    void* small = nullptr; // or in small pages, from the chase's services
    std::vector<void*> pointers;
    uint64_t turns = 1;

    void* Base() const { return small ? small : block.base; }
};

SampleSpread ChaseRounds(Chase& chase, const ChainKernelEntry& kernel, int rounds, MeasurementServices& clock)
{
    const double loads = static_cast<double>(chase.turns) * kernel.stepsPerTurn;
    std::vector<double> nsPerLoad;
    nsPerLoad.reserve(static_cast<size_t>(rounds));
    for (int round = 0; round < rounds; ++round) {
        const uint64_t start = clock.ReadPreciseNs();
        kernel.follow(chase.pointers.data(), static_cast<size_t>(chase.turns));
        const uint64_t end = clock.ReadPreciseNs();
        nsPerLoad.push_back(static_cast<double>(end - start) / loads);
    }
    return SpreadOf(nsPerLoad);
}

// Links the chain, walks it a while untimed and sizes a round to about roundNs.
bool PrepareChase(Chase& chase, size_t bytes, const ChainKernelEntry& kernel, double roundNs,
                  MeasurementServices& clock)
{
    chase.pointers = LinkChainSet(chase.Base(), bytes, 1, kChaseSeed);
    if (chase.pointers.empty())
        return false;
    // One whole pass first, as the latency command walks it: every page of the block has
    // been walked through before a round is timed.
    const size_t lines = bytes / kChainSetLineBytes;
    kernel.follow(chase.pointers.data(), lines / static_cast<size_t>(kernel.stepsPerTurn) + 1);
    chase.turns = 1024 / static_cast<uint64_t>(kernel.stepsPerTurn);
    const double ns = ChaseRounds(chase, kernel, 9, clock).median;
    const double perTurn = ns > 0 ? ns * kernel.stepsPerTurn : 1.0;
    chase.turns = std::max<uint64_t>(1, static_cast<uint64_t>(roundNs / perTurn));
    return true;
}

// Waits until every load thread has finished a burst since 'before' (or has given up): the
// load is running, whatever the scheduler's delay in waking the threads.
void AwaitBursts(const std::vector<std::unique_ptr<LoadCounter>>& counters, const std::vector<uint64_t>& before)
{
    // Counts only grow, so a thread that has already moved on passes at once and the order of
    // waiting does not matter.
    for (size_t i = 0; i < counters.size(); ++i)
        while (counters[i]->bytes.load() == before[i] && !counters[i]->gaveUp.load())
            std::this_thread::yield();
}

uint64_t CountedBytes(const std::vector<std::unique_ptr<LoadCounter>>& counters)
{
    uint64_t sum = 0;
    for (const auto& counter : counters)
        sum += counter->bytes.load(std::memory_order_relaxed);
    return sum;
}

std::string MiBText(uint64_t bytes)
{
    // The shift drops the fraction: 1.9 MiB reads as 1 MB.
    return std::to_string(bytes >> 20) + " MB";
}

}  // namespace

const std::vector<uint32_t>& LoadedDelaysNs()
{
    static const std::vector<uint32_t> delays = {0, 500, 1000, 2000, 5000, 10000, 20000};
    return delays;
}

std::string LoadedRefusal(int loadThreads, const std::vector<int>& allowedProcessors)
{
    const int processors = static_cast<int>(allowedProcessors.size());
    if (processors < 2)
        return "loaded: this machine lets the program run on one processor only: no processor is left "
               "for the load beside the chase";
    if (loadThreads < 1)
        return "loaded: at least one load thread is needed";
    // With four processors allowed, three load threads pass and a fourth is refused, since five
    // processors would be needed.
    if (loadThreads > processors - 1)
        return "loaded: " + std::to_string(loadThreads) + " load threads need " + std::to_string(loadThreads + 1) +
               " processors (one for the chase); this machine allows " + std::to_string(processors);
    return "";
}

const KernelRow* WidestReadKernel(const ProcessorFeatures& features)
{
    const KernelRow* widest = nullptr;
    // A null from KernelMissing means that nothing the row needs is absent. The strict comparison
    // keeps the first row among those of equal width.
    for (const KernelRow& row : KernelTable())
        if (row.kind == KernelKind::Read && KernelMissing(row, features) == nullptr &&
            (!widest || row.widthBits > widest->widthBits))
            widest = &row;
    return widest;
}

LoadedLatency MeasureLoadedLatency(const LoadedRequest& request)
{
    return MeasureLoadedLatency(request, LatencyThreads());
}


LoadedLatency MeasureLoadedLatency(const LoadedRequest& request, const LatencyThreads& threads)
{
    LoadedLatency result;
    const std::vector<int> processors = AllowedProcessorsOf(threads);
    result.refusal = LoadedRefusal(request.loadThreads, processors);
    const ChainKernelEntry* chainKernel = ChainKernelFor(1);
    if (result.refusal.empty() && (!request.kernel || !request.kernel->run))
        result.refusal = "loaded: no load kernel that runs here";
    if (result.refusal.empty() && !request.smallPages && !request.hugePages)
        result.refusal = "loaded: no page size asked for";
    if (!result.refusal.empty() || !chainKernel)
        return result;
    result.kernel = request.kernel->name;
    result.chaseBytes = request.chaseBytes;
    result.chaseProcessor = processors[0];
    result.loadProcessors.assign(processors.begin() + 1, processors.begin() + 1 + request.loadThreads);

    // Member 0 chases, members 1.. load; each on the processor of its number.
    const std::vector<int> members(processors.begin(), processors.begin() + 1 + request.loadThreads);
    LatencyTeam team(members, threads);
    result.refusal = team.StartFailure();
    if (!result.refusal.empty()) {
        result.refusal = "loaded: " + result.refusal;
        result.threadsNotStarted = true;
        return result;
    }
    MeasurementServices& chaseServices = team.Services(0);

    // The chase blocks first: a huge-page request that the system refuses ends here.
    Chase small;
    Chase huge;
    bool useHuge = request.hugePages;
    if (useHuge) {
        huge.block = request.mapHuge(request.chaseBytes);
        result.hugeBytes = huge.block.hugeBytes;
        result.hugeMappedBytes = huge.block.mappedBytes;
        if (!huge.block.base || huge.block.hugeBytes == 0) {
            const std::string why = huge.block.refusal.empty() ? "no huge pages granted" : huge.block.refusal;
            UnmapHugePageBlock(huge.block);
            useHuge = false;
            if (!request.smallPages) {
                result.refusal = "loaded: huge pages: " + why;
                result.hugePagesRefused = true;
                return result;
            }
            result.warnings.push_back("huge pages: " + why + "; small pages only");
        } else if (!huge.block.AllHuge()) {
            result.warnings.push_back("huge pages: only " + MiBText(huge.block.hugeBytes) + " of " +
                                      MiBText(huge.block.mappedBytes) + " granted" +
                                      (huge.block.refusal.empty() ? "" : " (" + huge.block.refusal + ")"));
        }
    }
    if (request.smallPages) {
        small.small = chaseServices.MapFreshSmallPages(request.chaseBytes);
        if (!small.small) {
            UnmapHugePageBlock(huge.block);
            result.refusal = "loaded: no memory for the chase's block";
            return result;
        }
    }

    LoadControl control;
    std::vector<std::unique_ptr<LoadCounter>> counters;
    for (int i = 0; i < request.loadThreads; ++i)
        counters.emplace_back(new LoadCounter);
    const size_t loadBytes = WholeSteps(*request.kernel, request.loadBytes);
    result.loadBytes = static_cast<uint64_t>(loadBytes) * request.kernel->blocks;

    bool linked = true;
    const auto chase = [&](MeasurementServices& clock) {
        if (request.smallPages)
            linked = linked && PrepareChase(small, request.chaseBytes, *chainKernel, request.roundNs, clock);
        if (useHuge)
            linked = linked && PrepareChase(huge, request.chaseBytes, *chainKernel, request.roundNs, clock);
        while (control.ready.load() < request.loadThreads)
            std::this_thread::yield();
        if (!linked)
            return;
        const auto measure = [&](LoadedStep& step) {
            const uint64_t start = clock.ReadPreciseNs();
            const uint64_t bytesBefore = CountedBytes(counters);
            if (request.smallPages)
                step.smallNs = ChaseRounds(small, *chainKernel, request.rounds, clock);
            if (useHuge)
                step.hugeNs = ChaseRounds(huge, *chainKernel, request.rounds, clock);
            const uint64_t bytesAfter = CountedBytes(counters);
            const uint64_t end = clock.ReadPreciseNs();
            step.bytesMoved = bytesAfter - bytesBefore;
            step.windowMs = static_cast<double>(end - start) * 1e-6;
            step.bandwidthMiBs = MiBPerSecond(static_cast<double>(step.bytesMoved), static_cast<double>(end - start));
        };
        result.idle.loaded = false;
        measure(result.idle);
        for (uint32_t delay : request.delaysNs) {
            LoadedStep step;
            step.delayNs = delay;
            std::vector<uint64_t> before;
            for (const auto& counter : counters)
                before.push_back(counter->bytes.load());
            control.delayNs.store(delay);
            control.SetPhase(Phase::Load);
            AwaitBursts(counters, before);
            if (request.settleNs > 0)
                SpinUntil(clock, clock.ReadPreciseNs() + request.settleNs);
            measure(step);
            result.steps.push_back(step);
        }
    };
    team.Team().RunInEach([&](int member, MeasurementServices& services) {
        if (member == 0) {
            const StopAtEnd stop(control);  // the load ends with the chase, however it ends
            chase(services);
        } else {
            RunLoad(*request.kernel, loadBytes, services, control, *counters[static_cast<size_t>(member - 1)]);
        }
    });
    chaseServices.UnmapFresh(small.small, request.chaseBytes);
    UnmapHugePageBlock(huge.block);

    if (!linked) {
        result.refusal = "loaded: the chase's block is too small for a chain";
        return result;
    }
    if (!team.AllPinned())
        result.warnings.push_back("the system refused to pin some threads to their processors: "
                                  "the chase and the load may share a processor");
    for (const LoadedStep& step : result.steps)
        if (step.bytesMoved == 0) {
            result.warnings.push_back("the load threads moved nothing at " + std::to_string(step.delayNs) +
                                      " ns delay (no memory for their blocks?)");
            break;
        }
    result.measured = true;
    return result;
}
