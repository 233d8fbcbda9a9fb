// Idle latency and read bandwidth from every NUMA node's processors to every node's memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/MeasurementServices.h"
#include "engine/bandwidth/KernelTable.h"
#include "engine/threads/ProcessorAffinity.h"

// What to measure: rows and columns are the same nodes, in this order.
struct NumaPlan
{
    std::vector<int> nodes;                    // the system's node numbers, distinct
    std::vector<std::vector<int>> processors;  // per node: the processors its team runs on;
                                               // the first one's thread times the latency
    size_t latencyBytes = 0;                   // the chain's block
    uint64_t latencyMinLoads = 200000;         // per round
    int latencyRounds = 7;                     // their median counts
    const KernelRow* kernel = nullptr;         // a read kernel of the bandwidth table
    uint64_t bandwidthBytes = 0;               // every thread's block together
    uint64_t bandwidthMinimumNs = 20000000;    // the shortest timed call that counts
};

// What the measurement runs on. Member i of each node's team measures with services[i] (the
// teams run one after another); members beyond get NodeBoundServices of their own.
struct NumaThreads
{
    ThreadPinning pinTo;  // by the system's processor number; empty: PinThisThreadTo
    std::vector<MeasurementServices*> services;
};

// One pair: the processors of the row's node reading the column's node's memory.
struct NumaCell
{
    double latencyNs = 0;     // per dependent load, median of the rounds
    double readMiBs = 0;      // bytes the kernel read per second in MiB (2^20 bytes); NaN
                              // for a call without time
    bool latencyBound = false;    // the chain's pages were found on the column's node
    bool bandwidthBound = false;  // so were every thread's block's pages
};

struct NumaMatrix
{
    bool measured = false;
    std::string refusal;           // why not, when not
    bool threadsNotStarted = false;  // the refusal: the system could not start a thread
    NumaPlan plan;
    size_t blockBytes = 0;         // one thread's bandwidth block
    std::vector<std::vector<NumaCell>> cells;  // [row][column], as plan.nodes
    std::vector<std::string> warnings;

    // A cell over its row's local cell (the diagonal): 1 there; 0 when that one is 0.
    double LatencyRatio(size_t row, size_t column) const;
    double BandwidthRatio(size_t row, size_t column) const;
};

// For each node A of the plan and each node B: one thread on A's first processor chases a
// random chain through a block on B (MeasureChainLatency), then A's whole team reads blocks
// on B at once with the plan's kernel, the pass count doubled until the slowest thread's call
// lasts the minimum; that call's bytes over the slowest thread's own interval is the figure.
// Only the kernels lie in the timed brackets. Every block is checked, once written, for where
// its pages are; one not wholly on B gives a warning and its cell is not said to be bound.
// Refused, with the reason, when a block cannot be had or a thread cannot be started.
// 'cellDone(row, column)', where given, is called after each cell, outside its timed brackets.
using NumaCellDone = std::function<void(size_t row, size_t column)>;
NumaMatrix MeasureNumaMatrix(const NumaPlan& plan, const NumaThreads& threads, const NumaCellDone& cellDone = {});

// The warning for a block that did not land on its node: 'what' is "latency" or "bandwidth".
std::string UnboundWarning(const char* what, int rowNode, int memoryNode, int foundNode);
