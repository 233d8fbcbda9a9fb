// The c2c command's report: the processors grouped by the measured latencies and those groups
// beside the reported topology; the one-way latency matrix, its spread and the store/load
// handover matrix in full in CSV and JSON, as medians in the text where they fit 120 columns.
#pragma once

#include <string>

#include "cli/c2c/C2cRuns.h"
#include "cli/c2c/C2cSummary.h"
#include "engine/latency/CoreToCoreMatrix.h"
#include "report/ReportValue.h"
#include "report/ResultRecord.h"

// The result: parameters {processors}, runs, no warnings; its own parts processors, samples,
// round_trips_per_sample, groups, across_groups_ns, split_ns, by_topology, topology, matrix_ns
// (lock cmpxchg, null on the diagonal), matrix_p10_ns, matrix_p90_ns, handover_ns and its p10
// and p90 (each the median of the runs'), matrix_ns_runs and handover_ns_runs (each run's
// matrix) with the runs' p10 and p90 of each pair as matrix_ns_runs_p10 ...; and the figures
// latency of every measured pair (lock cmpxchg, ns, lower is better), labelled from and to,
// then group_latency of every kind of pair the summary's topology names (the median over its
// pairs), labelled group ("same_l2", ...); with several runs each run's groups come from its
// own matrix against 'topology', which must be the summary's.
ResultRecord C2cResult(const C2cRuns& runs, const C2cSummary& summary, const MachineTopology& topology);

// The text's widest line.
const size_t kC2cTextColumns = 120;

std::string RenderC2cText(const C2cRuns& runs, const C2cSummary& summary);
std::string RenderC2cText(const CoreToCoreMatrix& matrix, const C2cSummary& summary);
// One line per pair: the medians, then the runs' p10 and p90 and one column per run of the
// lock cmpxchg median.
std::string RenderC2cCsv(const C2cRuns& runs);
std::string RenderC2cCsv(const CoreToCoreMatrix& matrix);
