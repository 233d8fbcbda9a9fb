// Measuring the node-to-node matrix: one team per node, one cell after another.
#include "engine/numa/NumaMatrix.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/bandwidth_run/BandwidthRunner.h"
#include "engine/hierarchy/ScanTiming.h"
#include "engine/latency/ChainLatency.h"
#include "engine/machine/Pinning.h"
#include "engine/numa/NodeMemory.h"
#include "engine/statistics/MiBPerSecond.h"
#include "engine/threads/ThreadTeam.h"

namespace {

// A fresh block on a node, given back when it goes.
class NodeBlock
{
public:
    // A refused mapping leaves the block null without any other sign, so callers test Get() before
    // use. The services are held by reference and must outlive the block, which is given back
    // through them.
    NodeBlock(MeasurementServices& services, size_t bytes, int node)
        : m_services(services), m_bytes(bytes), m_block(services.MapFreshOnNode(bytes, node))
    {
    }
    ~NodeBlock() { m_services.UnmapFresh(m_block, m_bytes); }
    NodeBlock(const NodeBlock&) = delete;
    NodeBlock& operator=(const NodeBlock&) = delete;

    void* Get() const { return m_block; }
    // Meaningful only after the block has been written: until then its pages have no place to
    // report.
    int Node() const { return m_services.NodeOfPages(m_block, m_bytes); }

private:
    MeasurementServices& m_services;
    size_t m_bytes;
    void* m_block;
};

// One node's team: its members pinned to the node's processors in turn. Never fewer than two
// members, since a team of one runs unpinned in the calling thread; the extra one idles.
class NodeTeam
{
public:
    // 'processors' must not be empty, because the pinning divides by its size; MeasureNumaMatrix
    // refuses such a node beforehand.
    NodeTeam(const std::vector<int>& processors, const NumaThreads& threads)
        : m_processors(processors),
          m_pinTo(threads.pinTo ? threads.pinTo : ThreadPinning(PinThisThreadTo))
    {
        const size_t members = std::max<size_t>(2, processors.size());
        std::vector<MeasurementServices*> services;
        for (size_t i = 0; i < members; ++i) {
            if (i < threads.services.size() && threads.services[i]) {
                services.push_back(threads.services[i]);
            } else {
                // The team gets plain pointers, so these objects are kept in m_own. It is declared
                // before m_team and therefore destroyed after it, once the team no longer needs
                // them.
                m_own.emplace_back(new NodeBoundServices);
                services.push_back(m_own.back().get());
            }
        }
        // The lambda captures this object, so a NodeTeam has to stay where it was built. The
        // modulo wraps the extra member round: with the single processor 4, members 0 and 1 are
        // both pinned to 4.
        m_team.reset(new ThreadTeam(services, [this](int member) {
            return m_pinTo(m_processors[static_cast<size_t>(member) % m_processors.size()]);
        }));
    }

    ThreadTeam& Team() { return *m_team; }
    // The members that measure, not the team's size: a node with one processor has 1 thread here
    // but 2 members.
    int Threads() const { return static_cast<int>(m_processors.size()); }

private:
    std::vector<int> m_processors;
    ThreadPinning m_pinTo;
    std::vector<std::unique_ptr<NodeBoundServices>> m_own;
    std::unique_ptr<ThreadTeam> m_team;
};

// The chain's time per load from the team's first member, in a block on 'node'.
bool MeasureLatency(NodeTeam& team, const NumaPlan& plan, int node, NumaCell& cell, int& found)
{
    bool held = false;
    // The block is mapped, measured and released inside the pinned member, so one thread and one
    // set of services handle it from start to end.
    team.Team().RunInOne(0, [&](int, MeasurementServices& services) {
        NodeBlock block(services, plan.latencyBytes, node);
        if (!block.Get())
            return;
        // Tells only that the memory was had. A chain that could not be measured still counts as
        // held and leaves a latency of 0, which is no reason to refuse the matrix.
        held = true;
        const ChainLatency chain = MeasureChainLatency(block.Get(), plan.latencyBytes, 1, plan.latencyMinLoads,
                                                       plan.latencyRounds, services);
        // Asked after the chain has been laid through the block, because its pages have a node
        // only once written.
        found = block.Node();
        cell.latencyNs = chain.measured ? chain.nsPerLoad : 0;
    });
    return held;
}

// The read rate of every member at once, each over its own block on 'node'.
bool MeasureBandwidth(NodeTeam& team, const NumaPlan& plan, size_t blockBytes, int node, NumaCell& cell,
                      int& found)
{
    const int threads = team.Threads();
    std::vector<std::unique_ptr<NodeBlock>> blocks(static_cast<size_t>(threads));
    std::vector<int> nodes(static_cast<size_t>(threads), -1);
    // Each member writes only its own slot of 'blocks' and 'nodes', so the slots need no lock.
    team.Team().RunInEach([&](int member, MeasurementServices& services) {
        // The idle extra member of a one-processor team has no slot in these vectors.
        if (member >= threads)
            return;
        blocks[member].reset(new NodeBlock(services, blockBytes, node));
        if (blocks[member]->Get()) {
            std::memset(blocks[member]->Get(), 0x5a, blockBytes);  // its pages come in here, on the node
            nodes[member] = blocks[member]->Node();
        }
    });
    // One missing block fails the whole cell, since a rate from fewer threads would not be the
    // node's. The blocks that were had are still released at the end.
    bool held = true;
    for (int t = 0; t < threads; ++t)
        held = held && blocks[t] && blocks[t]->Get();
    if (held) {
        // The threads' common node, or -1 as soon as one differs: nodes 1, 1 and 0 give -1, and so
        // does a thread whose pages lie on several nodes.
        found = nodes[0];
        for (int t = 1; t < threads; ++t)
            if (nodes[t] != found)
                found = -1;
        std::vector<TimedInterval> intervals(static_cast<size_t>(threads));
        // One timed call: every measuring member runs the kernel 'passes' times over its block,
        // and the longest of their intervals is returned. The time to wake and gather the team
        // stays outside, as each member takes its own readings.
        const auto timeOnce = [&](uint64_t passes) {
            team.Team().RunInEach([&](int member, MeasurementServices& services) {
                if (member >= threads)
                    return;
                KernelBlocks kernelBlocks;
                kernelBlocks.source = blocks[member]->Get();
                const ClockReading start = services.BeginTimed();
                plan.kernel->run(kernelBlocks, blockBytes, static_cast<uint32_t>(passes));
                intervals[member] = services.EndTimed(start);
            });
            // The slowest thread's own interval: every thread read all its passes within it.
            uint64_t slowest = 0;
            for (const TimedInterval& interval : intervals)
                slowest = std::max(slowest, interval.ElapsedNs());
            return slowest;
        };
        // The kernel takes its pass count in 32 bits, so this ceiling keeps the cast in the timed
        // call from cutting it off.
        const uint64_t most = std::numeric_limits<uint32_t>::max();
        // One unrecorded call first, then the measurement from the count it reached.
        const uint64_t warm = RepeatUntilLongEnough(timeOnce, 1, plan.bandwidthMinimumNs, most).count;
        const TimedCall call = RepeatUntilLongEnough(timeOnce, warm, plan.bandwidthMinimumNs, most);
        // Multiplied as doubles, so a large product can't overflow an integer. For a kernel with
        // 'bytesRead' 1, 4 threads with 1 MiB each and 100 passes read 400 MiB; in 20 ms that
        // makes 20000 MiB/s.
        const double bytes = static_cast<double>(blockBytes) * threads * static_cast<double>(call.count) *
                             plan.kernel->bytesRead;
        cell.readMiBs = MiBPerSecond(bytes, static_cast<double>(call.ns));
    }
    // Each member gives back the block it mapped, also when 'held' is false, so that a refused
    // cell leaves no mapping behind.
    team.Team().RunInEach([&](int member, MeasurementServices&) {
        if (member < threads)
            blocks[member].reset();
    });
    return held;
}

}  // namespace

double NumaMatrix::LatencyRatio(size_t row, size_t column) const
{
    // The row's own node is the base: 140 ns against a local 80 ns gives 1.75. An unmeasured local
    // cell is 0 and would otherwise divide by zero.
    const double local = cells[row][row].latencyNs;
    return local > 0 ? cells[row][column].latencyNs / local : 0;
}

double NumaMatrix::BandwidthRatio(size_t row, size_t column) const
{
    const double local = cells[row][row].readMiBs;
    // A local rate of NaN fails this comparison too and gives 0; a NaN in the other cell passes
    // through.
    return local > 0 ? cells[row][column].readMiBs / local : 0;
}

std::string UnboundWarning(const char* what, int rowNode, int memoryNode, int foundNode)
{
    std::string where = foundNode < 0 ? "on no single node the system could name"
                                      : "on node " + std::to_string(foundNode);
    return std::string(what) + " from node " + std::to_string(rowNode) + " to node " +
           std::to_string(memoryNode) + "'s memory: the memory could not be bound there (its pages lie " +
           where + "); the figure is not of node " + std::to_string(memoryNode) + "'s memory";
}

NumaMatrix MeasureNumaMatrix(const NumaPlan& plan, const NumaThreads& threads, const NumaCellDone& cellDone)
{
    // Each early return below hands back what was gathered so far, with 'measured' still false and
    // the reason in 'refusal'.
    NumaMatrix matrix;
    matrix.plan = plan;
    const size_t n = plan.nodes.size();
    // The loops index 'processors' by the node's position, so both lists must have the same
    // length.
    if (n == 0 || plan.processors.size() != n || !plan.kernel || !plan.kernel->run) {
        matrix.refusal = "nothing to measure";
        return matrix;
    }
    matrix.cells.assign(n, std::vector<NumaCell>(n));
    for (size_t row = 0; row < n; ++row) {
        if (plan.processors[row].empty()) {
            matrix.refusal = "node " + std::to_string(plan.nodes[row]) + " has no processor to run on";
            return matrix;
        }
        // Lives for one row and ends before the next row's team is built, which lets the teams
        // share the caller's services and leaves no earlier team's threads running beside a
        // measurement.
        NodeTeam team(plan.processors[row], threads);
        const std::string failure = team.Team().StartFailure();
        if (!failure.empty()) {
            matrix.refusal = failure;
            matrix.threadsNotStarted = true;
            return matrix;
        }
        // The idle extra member is passed over: where it runs doesn't affect a figure.
        for (int member : team.Team().Unpinned())
            if (member < team.Threads())
                matrix.warnings.push_back(UnpinnedWarning(member));
        // The working set is shared out among the row's measuring threads, so nodes with different
        // processor counts can get different block sizes.
        const size_t blockBytes = BlockBytesFor(*plan.kernel, plan.bandwidthBytes, team.Threads());
        if (blockBytes == 0) {
            matrix.refusal = "the bandwidth working set is too small for one step of the kernel in each thread";
            return matrix;
        }
        matrix.blockBytes = blockBytes;
        for (size_t column = 0; column < n; ++column) {
            const int node = plan.nodes[column];
            NumaCell& cell = matrix.cells[row][column];
            int found = -1;
            if (!MeasureLatency(team, plan, node, cell, found)) {
                matrix.refusal = "the memory ran out: no block of " + std::to_string(plan.latencyBytes) +
                                 " bytes on node " + std::to_string(node);
                return matrix;
            }
            // Pages elsewhere, or on no single node (-1), don't stop the run: the cell keeps its
            // figure, marked as not bound, and a warning names the place.
            cell.latencyBound = found == node;
            if (!cell.latencyBound)
                matrix.warnings.push_back(UnboundWarning("latency", plan.nodes[row], node, found));
            found = -1;
            if (!MeasureBandwidth(team, plan, blockBytes, node, cell, found)) {
                matrix.refusal = "the memory ran out: no block of " + std::to_string(blockBytes) +
                                 " bytes on node " + std::to_string(node) + " for each thread";
                return matrix;
            }
            cell.bandwidthBound = found == node;
            if (!cell.bandwidthBound)
                matrix.warnings.push_back(UnboundWarning("bandwidth", plan.nodes[row], node, found));
            if (cellDone)
                cellDone(row, column);
        }
    }
    // Reached only when every cell has been gone through without a refusal.
    matrix.measured = true;
    return matrix;
}
