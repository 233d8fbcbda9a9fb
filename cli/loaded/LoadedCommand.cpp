// The loaded command's steps.
#include "cli/loaded/LoadedCommand.h"

#include "cli/CliExit.h"
#include "cli/ConsoleStreams.h"
#include "cli/ReportOutput.h"
#include "cli/loaded/LoadedChart.h"
#include "cli/loaded/LoadedFormats.h"
#include "cli/loaded/LoadedRuns.h"
#include "cli/machine/MachineSection.h"
#include "cli/text/TerminalText.h"
#include "cli/threads/LatencyPlacement.h"
#include "engine/latency/LatencyTeam.h"
#include "engine/latency/LoadBlockSize.h"
#include "engine/machine/Pinning.h"
#include "engine/machine/ThisMachineTopology.h"
#include "report/JsonWriter.h"

// Plans and runs the measurement of latency under load. LoadedArgumentsOf turns the options into
// arguments, PlanLoaded turns those into a request or a refusal, and RunLoadedCommand places the
// threads, sizes the load blocks, repeats the measurement and writes the result. The order
// matters: block sizes depend on the processors chosen for the load, and the request must have
// them before the runs start. PlanLoaded gets the processors and features as parameters, so it can
// be tried with values of another machine.
LoadedPlan PlanLoaded(const LoadedArguments& arguments, const std::vector<int>& allowedProcessors,
                      const ProcessorFeatures& features)
{
    LoadedPlan plan;
    // One processor is kept for the chase: 8 allowed processors leave 7 load threads. With a
    // single processor this is 0, and LoadedRefusal is given that count to judge.
    const int others = static_cast<int>(allowedProcessors.size()) - 1;
    plan.request.loadThreads = arguments.loadThreads > 0 ? arguments.loadThreads : others;
    plan.refusal = LoadedRefusal(plan.request.loadThreads, allowedProcessors);
    if (!plan.refusal.empty())
        return plan;
    if (arguments.kernel.empty()) {
        // Without a named kernel the choice depends on the processor's features. A null result
        // becomes a refusal, so a plan without a refusal has a kernel.
        plan.request.kernel = WidestReadKernel(features);
        if (!plan.request.kernel)
            plan.refusal = "loaded: no read kernel runs on this processor";
    } else {
        plan.request.kernel = FindKernel(arguments.kernel);
        if (!plan.request.kernel)
            plan.refusal = "loaded: --kernel: no kernel is called \"" + TerminalText(arguments.kernel) + "\"";
        else if (const char* missing = KernelMissing(*plan.request.kernel, features))
            plan.refusal = "loaded: --kernel " + arguments.kernel + ": " + missing;
    }
    plan.request.smallPages = arguments.smallPages;
    plan.request.hugePages = arguments.hugePages;
    return plan;
}

int RunLoadedCommand(const CliOptions& options)
{
    LoadedPlan plan = PlanLoaded(LoadedArgumentsOf(options), AllowedProcessors(), ReadProcessorFeatures());
    // Must be checked before the request is used: a refused plan may hold a null kernel, which is
    // dereferenced further down.
    if (!plan.refusal.empty()) {
        SayOnError(plan.refusal);
        return kExitBadInput;
    }
    // With --placement the chase takes its first processor and the load the next ones.
    LatencyThreads threads;
    if (options.placement.policy != Placement::Policy::InOrder) {
        const std::string placement = PlaceDistinct(options.placement, ThisMachineTopology(),
                                                    plan.request.loadThreads + 1, threads.allowed);
        if (!placement.empty()) {
            SayOnError("loaded: " + placement);
            return kExitBadInput;
        }
    }
    // Counts the chase's blocks, one per page size measured, so 2 with both. Their bytes are
    // passed to the sizing along with the available memory, as the chase needs room beside the
    // load.
    const uint64_t chaseBlocks = (plan.request.smallPages ? 1u : 0u) + (plan.request.hugePages ? 1u : 0u);
    // Worked out after the placement, because the cache sizes used below are those of the
    // processors the load will run on.
    const std::vector<int> load = LoadProcessors(AllowedProcessorsOf(threads), plan.request.loadThreads);
    const LoadSizing sizing = SizeLoadBlocks(*plan.request.kernel, plan.request.loadThreads,
                                             LoadWorkingSetBytes(ThisMachineTopology(), load),
                                             LastLevelCacheBytes(ThisMachineTopology(), load), AvailableMemory(),
                                             chaseBlocks * plan.request.chaseBytes);
    plan.request.loadBytes = sizing.blockBytes;
    WriteUtf8(StdStream::Error, "loaded: " + plan.request.kernel->name + " in " +
                                    std::to_string(plan.request.loadThreads) + " load thread(s) of " +
                                    std::to_string(plan.request.loadBytes * plan.request.kernel->blocks >> 20) +
                                    " MB each, " +
                                    std::to_string(plan.request.delaysNs.size()) + " delays from 0 to 20 us\n");
    LoadedLatency failed;
    LoadedRuns runs = RepeatLoadedLatency(plan.request, options.repeat, threads, SayRunStarting("loaded"), failed);
    // No run succeeded, so the reason is in 'failed' and not in the merged result. Refused huge
    // pages count as bad input; other failures count as an incomplete measurement.
    if (runs.runs == 0) {
        SayOnError(failed.refusal);
        return failed.hugePagesRefused ? kExitBadInput : kExitIncomplete;
    }
    LoadedLatency& loaded = runs.merged;
    // 'loaded' refers to the merged result inside 'runs', so the warning added here also reaches
    // the record, provided that this stays ahead of LoadedResult.
    if (!sizing.warning.empty())
        loaded.warnings.insert(loaded.warnings.begin(), sizing.warning);
    for (const std::string& warning : loaded.warnings)
        SayOnError("warning: " + warning);
    CommandOutput output;
    output.record = LoadedResult(runs);
    output.record.machine = ThisMachineSection();
    // These capture locals by reference and must be called before this function returns.
    output.text = [&] { return WithThisMachineText(RenderLoadedText(runs)); };
    output.csv = [&] { return RenderLoadedCsv(runs); };
    output.chartSvg = [&] { return LoadedChartSvg(loaded, options.chartWidth, options.chartHeight); };
    return WriteCommandOutput(options, output);
}

LoadedArguments LoadedArgumentsOf(const CliOptions& options)
{
    LoadedArguments arguments;
    // Without --threads the load takes every processor beside the chase, as with "all".
    arguments.loadThreads = options.allThreads || !options.threadsGiven ? 0 : options.threads;
    arguments.kernel = options.kernel;
    // Each page size is measured unless the other one was chosen alone, so at least one of the two
    // flags is true.
    arguments.smallPages = options.pages != PageChoice::Huge;
    arguments.hugePages = options.pages != PageChoice::Small;
    return arguments;
}
