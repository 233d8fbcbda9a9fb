// The c2c matrix's groups and the topology beside them.
#include "cli/c2c/C2cSummary.h"

// Reduces a matrix to its medians and derives the report's parts from them. SummariseC2c gives the
// same medians to the grouping and to the figures by relation; the groups must come first, since
// the comparison with the reported topology takes them as input.
std::vector<std::vector<double>> CasMedians(const CoreToCoreMatrix& matrix)
{
    std::vector<std::vector<double>> ns;
    for (const auto& row : matrix.cells) {
        ns.emplace_back();
        // An unmeasured cell still gets an entry, so that the columns after it do not shift.
        for (const CoreToCoreLatency& cell : row)
            ns.back().push_back(cell.measured ? cell.casNs.median : 0);
    }
    return ns;
}

C2cSummary SummariseC2c(const CoreToCoreMatrix& matrix, const SharingQuestion& sharing,
                        const MachineTopology& topology)
{
    C2cSummary summary;
    const std::vector<std::vector<double>> medians = CasMedians(matrix);
    summary.groups = GroupByLatency(matrix.processors, medians);
    summary.topology = CompareWithReported(summary.groups, matrix.processors, sharing);
    summary.byRelation = LatencyByRelation(topology, matrix.processors, medians);
    return summary;
}

C2cSummary SummariseC2c(const CoreToCoreMatrix& matrix, const MachineTopology& topology)
{
    return SummariseC2c(matrix, [&topology](int a, int b) { return SharingInModel(topology, a, b); }, topology);
}
