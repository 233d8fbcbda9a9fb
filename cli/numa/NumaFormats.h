// The numa command's report: the latency and read-bandwidth matrices between the nodes, each
// cell's ratio to its row's local cell, the nodes and where the threads ran.
#pragma once

#include <string>
#include <vector>

#include "engine/machine/MachineTopology.h"
#include "engine/numa/NumaMatrix.h"
#include "report/ReportValue.h"
#include "report/ResultRecord.h"

// The text's widest line.
const size_t kNumaTextColumns = 120;

// What the bandwidth figures count, as every format says it.
extern const char* const kNumaBandwidthCounts;

// The result: parameters {nodes, kernel, latency_block_bytes, bandwidth_working_set_bytes,
// bandwidth_block_bytes}, one run, warnings; its own parts counts, nodes (each with its
// processors, memory and the threads' processors), latency_ns, latency_ratio,
// bandwidth_mib_s, bandwidth_ratio and memory_bound; and per cell the figures latency (ns,
// lower is better) and read_rate (MiB/s, higher is better), labelled cpu_node and
// memory_node; a cell not measured is missing.
ResultRecord NumaResult(const NumaMatrix& matrix, const std::vector<TopologyNode>& nodes);
std::string RenderNumaText(const NumaMatrix& matrix);
std::string RenderNumaCsv(const NumaMatrix& matrix);
