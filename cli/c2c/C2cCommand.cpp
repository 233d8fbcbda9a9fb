// The c2c command's steps.
#include "cli/c2c/C2cCommand.h"

#include <cstdio>
#include <string>

#include "cli/CliExit.h"
#include "cli/ConsoleStreams.h"
#include "cli/ReportOutput.h"
#include "cli/c2c/C2cChart.h"
#include "cli/c2c/C2cFormats.h"
#include "cli/c2c/C2cRuns.h"
#include "cli/machine/MachineSection.h"
#include "cli/runs/ConsoleProgress.h"
#include "cli/text/Utf8.h"
#include "cli/threads/LatencyPlacement.h"
#include "engine/latency/TopologyPairs.h"
#include "engine/machine/Pinning.h"
#include "engine/machine/ThisMachineTopology.h"
#include "report/JsonWriter.h"

namespace {

// The command's progress while it measures; the engine calls back through a plain function.
// Each pair's line is a step, prefixed with the run ("[run 2/5] ") when there are several.
ConsoleProgress* g_progress = nullptr;
std::string g_runPrefix;

void SayPair(const CoreToCoreLatency& cell)
{
    char line[128];
    std::snprintf(line, sizeof line, "%4d -> %-4d lock cmpxchg %8.1f ns   store/load %8.1f ns\n", cell.from, cell.to,
                  cell.casNs.median, cell.storeNs.median);
    g_progress->Step(g_runPrefix + line);
}

}  // namespace

int RunC2cCommand(const CliOptions& options)
{
    // Read once: the processors asked for and the report's kinds of pair come from one model.
    const MachineTopology& topology = ThisMachineTopology();
    std::vector<int> asked;
    std::string refusal = C2cProcessors(options.processors, options.placement, topology, asked);
    // Without either, every allowed processor, neighbours in the machine side by side.
    if (refusal.empty() && asked.empty())
        asked = OrderByDomain(topology, AllowedProcessors());
    if (refusal.empty())
        refusal = CoreToCoreRefusal(asked, AllowedProcessors());
    if (!refusal.empty()) {
        SayOnError(refusal);
        return kExitBadInput;
    }
    const int processors = static_cast<int>(asked.empty() ? AllowedProcessors().size() : asked.size());
    ConsoleProgress progress = ProgressOnStandardError(processors * (processors - 1) * options.repeat);
    g_progress = &progress;
    CoreToCoreMatrix failed;
    const C2cRuns runs = RepeatCoreToCoreMatrix(asked, kCoreToCoreSamples, kCoreToCoreRoundTripsPerSample,
                                                options.repeat, &SayPair, LatencyThreads(),
                                                [](int run, int count) { g_runPrefix = RunPrefix(run, count); }, failed);
    progress.Finish();
    g_progress = nullptr;
    if (runs.runs == 0) {
        SayOnError(failed.refusal);
        return kExitIncomplete;
    }
    const CoreToCoreMatrix& matrix = runs.merged;
    const C2cSummary summary = SummariseC2c(matrix, topology);
    CommandOutput output;
    output.record = C2cResult(runs, summary, topology);
    output.record.machine = ThisMachineSection();
    output.text = [&] { return WithThisMachineText(RenderC2cText(runs, summary)); };
    output.csv = [&] { return RenderC2cCsv(runs); };
    output.chartSvg = [&] { return C2cChartSvg(matrix, options.chartWidth, options.chartHeight); };
    return WriteCommandOutput(options, output);
}
