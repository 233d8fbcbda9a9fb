// What the c2c report says of its matrix: the processors grouped by the lock cmpxchg
// latencies, and those groups beside the topology the system reports.
#pragma once

#include <vector>

#include "engine/latency/CoreToCoreGroups.h"
#include "engine/latency/CoreToCoreMatrix.h"
#include "engine/latency/ReportedTopology.h"
#include "engine/latency/TopologyPairs.h"
#include "engine/machine/MachineTopology.h"

struct C2cSummary
{
    LatencyGroups groups;
    TopologyBeside topology;
    std::vector<RelationLatency> byRelation;  // the pairs by what the model says they share
};

// The medians of the lock cmpxchg matrix, 0 where not measured.
std::vector<std::vector<double>> CasMedians(const CoreToCoreMatrix& matrix);

// The groups of the matrix, beside what 'sharing' says of its processors, and its pairs by
// what 'topology' says they share. The topology is the caller's to read, so that a report
// says the same of the same matrix on every machine.
C2cSummary SummariseC2c(const CoreToCoreMatrix& matrix, const SharingQuestion& sharing,
                        const MachineTopology& topology);
// The same with 'topology' answering both.
C2cSummary SummariseC2c(const CoreToCoreMatrix& matrix, const MachineTopology& topology);
