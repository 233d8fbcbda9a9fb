// The c2c matrix's groups and the topology beside them.
#include "cli/c2c/C2cSummary.h"

std::vector<std::vector<double>> CasMedians(const CoreToCoreMatrix& matrix)
{
    std::vector<std::vector<double>> ns;
    for (const auto& row : matrix.cells) {
        ns.emplace_back();
        for (const CoreToCoreLatency& cell : row)
            ns.back().push_back(cell.measured ? cell.casNs.median : 0);
    }
    return ns;
}

C2cSummary SummariseC2c(const CoreToCoreMatrix& matrix, const SharingQuestion& sharing)
{
    C2cSummary summary;
    summary.groups = GroupByLatency(matrix.processors, CasMedians(matrix));
    summary.topology = CompareWithReported(summary.groups, matrix.processors, sharing);
    return summary;
}
