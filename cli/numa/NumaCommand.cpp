// The numa command's steps.
#include "cli/numa/NumaCommand.h"

#include "cli/CliExit.h"
#include "cli/ReportOutput.h"
#include "cli/machine/MachineSection.h"
#include "cli/numa/NumaChart.h"
#include "cli/numa/NumaFormats.h"
#include "cli/numa/NumaPlanning.h"
#include "cli/runs/ConsoleProgress.h"
#include "engine/machine/ThisMachineTopology.h"

// Plans the matrix, measures it, then hands the shared writer one record and three renderers. A
// refused plan leaves before measuring and a failed measurement before writing, so a report is
// written only from a matrix marked measured. The order is fixed, since the threads' places and
// the sizes come from the plan.
int RunNumaCommand(const CliOptions& options)
{
    const MachineTopology& topology = ThisMachineTopology();
    NumaPlan plan;
    std::vector<std::string> warnings;
    const std::string refusal = PlanNuma(options, topology, ReadProcessorFeatures(), plan, warnings);
    if (!refusal.empty()) {
        SayOnError(refusal);
        return kExitBadInput;
    }
    const size_t nodes = plan.nodes.size();
    // One step for each ordered pair, a node with itself included: 3 nodes give 9.
    ConsoleProgress progress = ProgressOnStandardError(static_cast<int>(nodes * nodes));
    NumaMatrix matrix = MeasureNumaMatrix(plan, NumaThreads(), [&progress](size_t, size_t) { progress.Step(); });
    progress.Finish();
    if (!matrix.measured) {
        SayOnError(matrix.refusal);
        return kExitIncomplete;
    }
    matrix.warnings.insert(matrix.warnings.begin(), warnings.begin(), warnings.end());
    for (const std::string& warning : matrix.warnings)
        SayOnError("warning: " + warning);
    CommandOutput output;
    output.record = NumaResult(matrix, NumaNodesOf(topology));
    output.record.machine = ThisMachineSection();
    // The renderers refer to matrix and options in place, so they can be called only until this
    // function returns.
    output.text = [&] { return WithThisMachineText(RenderNumaText(matrix)); };
    output.csv = [&] { return RenderNumaCsv(matrix); };
    output.chartSvg = [&] { return NumaChartSvg(matrix, options.chartWidth, options.chartHeight); };
    return WriteCommandOutput(options, output);
}
