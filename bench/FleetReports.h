// Node reports as a fleet's run of the scan writes them (one JSON file a node), with the
// spread of healthy nodes and a few planted slow ones, for timing compare and report on them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the slow nodes have wrong: the copy in main memory, the latency in main memory, or
// the whole node a little slower.
enum class SlowNode
{
    None,
    MemoryCopy,     // copy at 70 % beyond the last-level cache
    MemoryLatency,  // latency at 150 % beyond it
    Everything,     // every figure 15 % worse
};

struct FleetScan
{
    int fromKB = 16;  // the batch script's default scan
    int toKB = 65536;
    int stepsPerDoubling = 1;
    int runs = 5;
};

// The planted slow node of index 'node' of 'nodes' (a few, spread over the fleet), or None.
SlowNode PlantedSlowness(size_t node, size_t nodes);

// Node 'node's report: the scan's JSON as tarvolen-cli writes it with --format json, with this
// machine's "machine" object and the levels read from the curve. Seeded by the node, so the
// same node gets the same figures every time.
std::string NodeReportJson(const FleetScan& scan, size_t node, SlowNode slowness);

// "node0001.json": the file a node's report is written to, as the batch script names it.
std::string NodeFileName(size_t node);
