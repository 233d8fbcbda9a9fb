// The bandwidth command's steps.
#include "cli/bandwidth/BandwidthCommand.h"

#include <cstdio>
#include <memory>

#include "cli/ConsoleStreams.h"
#include "cli/ReportOutput.h"
#include "cli/bandwidth/BandwidthChart.h"
#include "cli/bandwidth/BandwidthFormats.h"
#include "cli/bandwidth/BandwidthRules.h"
#include "cli/machine/MachineSection.h"
#include "cli/runs/ConsoleProgress.h"
#include "cli/threads/ThreadPlacement.h"
#include "cli/threads/ThreadRules.h"
#include "engine/MeasurementServices.h"
#include "engine/bandwidth_run/ScalingThreadCounts.h"
#include "engine/machine/ThisMachineTopology.h"
#include "engine/threads/ProcessorAffinity.h"
#include "engine/threads/ThreadTeam.h"

// Turns the command's options into a plan, measures it and hands the report to the output stage.
// RunBandwidthCommand copies the command line into BandwidthOptions and calls RunBandwidth, which
// has PlanBandwidth check threads, kernels and sizes before a thread is started. A refusal ends
// the run with nothing measured. Otherwise the machine's topology and the thread placement
// complete the plan, the survey fills the report, and the text, CSV and chart are rendered from
// that one report. Warnings go to standard error as they arise and into the report as well.
std::string PlanBandwidth(const BandwidthOptions& options, const ProcessorFeatures& features,
                          MemoryRoom room, int processors, BandwidthPlan& plan)
{
    // Nothing from an earlier plan survives. A refusal leaves the plan partly filled, so the
    // caller must look at the returned sentence before using it.
    plan = BandwidthPlan();
    // On 8 processors, --peak alone gives 8 threads, while --peak with --threads 2 gives 2.
    // --threads all wins over any count.
    plan.threads = options.allThreads || (options.peak && !options.threadsGiven)
                       ? processors
                       : options.threads;
    const std::string threads = ExplainThreadsRefusal(plan.threads, processors);
    if (!threads.empty())
        return threads;
    const std::string kernels = ChooseKernels(options.kernels, features, plan.kernels);
    if (!kernels.empty())
        return kernels;
    // Needs the kernels chosen just before. With --peak the sizes are checked as for one thread,
    // even when plan.threads is every processor.
    const std::string sizes =
        ExplainSizesRefusal(options.sizesKB, plan.kernels,
                            options.peak ? 1 : plan.threads, room);
    if (!sizes.empty())
        return sizes;
    plan.sizesKB = options.sizesKB;
    plan.peak = options.peak;
    plan.runs = options.runs;
    plan.minimumNs = options.minimumNs;
    return "";
}

std::string BandwidthProgressLine(const BandwidthSample& sample)
{
    // snprintf cuts a longer line at 159 characters and still terminates it, so long kernel or
    // place names cannot overrun the buffer.
    char line[160];
    // The size as text: the C library of old Windows knows no %llu.
    const std::string kb = std::to_string(sample.workingSetBytes / 1024);
    std::snprintf(line, sizeof line, "%-14s %-6s %10s KB %3d thr  %13.3f MiB/s  bus %13.3f\n",
                  sample.kernel.c_str(), sample.place.empty() ? "-" : sample.place.c_str(),
                  kb.c_str(), sample.threads,
                  sample.KernelMbS(), sample.BusMbS());
    return line;
}

int RunBandwidthCommand(const CliOptions& options)
{
    BandwidthOptions own;
    own.kernels = options.kernels;
    own.sizesKB = options.sizesKB;
    own.threads = options.threads;
    own.allThreads = options.allThreads;
    own.threadsGiven = options.threadsGiven;
    own.peak = options.peak;
    own.placement = options.placement;
    own.runs = options.repeat;
    own.chartWidth = options.chartWidth;
    own.chartHeight = options.chartHeight;
    return RunBandwidth(own, options);
}

int RunBandwidth(const BandwidthOptions& options, const CliOptions& line)
{
    const ProcessorFeatures features = ReadProcessorFeatures();
    const int processors = AllowedProcessorCount();
    BandwidthPlan plan;
    std::string refusal = PlanBandwidth(options, features, AvailableMemory(), processors, plan);
    // Checked only once the plan is accepted, because the placement is judged against the thread
    // count the plan settled on.
    if (refusal.empty())
        refusal = PlacementRefusalHere(options.placement, plan.threads);
    if (!refusal.empty()) {
        SayOnError(refusal);
        return kExitBadInput;
    }
    plan.domainSizes = DomainBoundaries(ThisMachineTopology());

    BandwidthReport report;
    report.kernels = ListKernels(features);
    report.threads = plan.threads;
    report.runs = plan.runs;
    report.peak = plan.peak;
    report.sizesKB = plan.sizesKB;
    report.placement = options.placement;
    // This list serves three ends: the report prints it, the plan carries it and the runner pins
    // by it. Empty means the threads have no processors of their own.
    report.threadProcessors = PlaceThreadsHere(options.placement, plan.threads);
    plan.topology = &ThisMachineTopology();
    plan.processors = report.threadProcessors;
    if (plan.peak)
        report.theoretical = TheoreticalPeakBandwidth(ReadMemoryModules());

    // One services object per thread. 'own' holds them and 'services' only points at them; both
    // are declared before the runner, so the runner is destroyed first and its pointers stay valid
    // throughout.
    std::vector<std::unique_ptr<SystemServices>> own;
    std::vector<MeasurementServices*> services;
    for (int i = 0; i < plan.threads; ++i) {
        own.emplace_back(new SystemServices());
        services.push_back(own.back().get());
    }
    const std::string sharing = ThreadSharingWarning(plan.threads, processors);
    if (!sharing.empty()) {
        SayOnError("warning: " + sharing);
        report.survey.warnings.push_back(sharing);
    }
    BandwidthRunner runner(services, report.threadProcessors.empty()
                                         ? ThreadPinning()
                                         : PinningTo(report.threadProcessors));
    // Without its threads the runner can measure nothing, so the command ends here and writes no
    // report.
    if (!runner.StartFailure().empty()) {
        SayOnError(runner.StartFailure());
        return kExitIncomplete;
    }
    // The survey's result replaces report.survey as a whole, which would drop the warnings
    // gathered so far. They are kept here and put back in front afterwards.
    std::vector<std::string> early = report.survey.warnings;
    for (int member : runner.Unpinned()) {
        SayOnError("warning: " + UnpinnedWarning(member));
        early.push_back(UnpinnedWarning(member));
    }
    ConsoleProgress progress = ProgressOnStandardError(0);
    // The number of steps is unknown at first, hence the 0 above; the second callback sets it when
    // the survey reports its rows.
    report.survey = RunBandwidthSurvey(
        plan, runner, *services.front(),
        [&progress](const BandwidthSample& sample) {
            progress.Step(BandwidthProgressLine(sample));
        },
        [&progress](int rows) { progress.SetSteps(rows); });
    progress.Finish();
    // Runs before the early warnings are merged back, since those have already been printed and
    // would otherwise appear twice.
    for (const std::string& warning : report.survey.warnings)
        SayOnError("warning: " + warning);
    report.survey.warnings.insert(report.survey.warnings.begin(), early.begin(), early.end());

    CommandOutput output;
    output.record = BandwidthResult(report);
    output.record.machine = ThisMachineSection();
    // The renderers capture the report and options by reference, so they may be called only while
    // this function runs, as WriteCommandOutput does below.
    output.text = [&] { return WithThisMachineText(RenderBandwidthText(report)); };
    output.csv = [&] { return RenderBandwidthCsv(report); };
    output.chartSvg = [&] {
        return BandwidthChartSvg(report.survey.results, options.chartWidth, options.chartHeight);
    };
    int exitCode = WriteCommandOutput(line, output);
    // The report is written even when blocks were missing; the exit code then says incomplete,
    // whatever the output stage returned.
    if (!report.survey.complete) {
        SayOnError("some blocks could not be had: those kernels were not measured");
        exitCode = kExitIncomplete;
    }
    return exitCode;
}
