// The scan command's steps.
#include "cli/scan/ScanCommand.h"

#include <cstdio>

#include "cli/ReportOutput.h"
#include "cli/ConsoleStreams.h"
#include "cli/machine/MachineSection.h"
#include "cli/machine/RunStart.h"
#include "engine/checks/CacheLevelChecks.h"
#include "cli/OutputFile.h"
#include "engine/machine/ProcessorInfo.h"
#include "cli/bandwidth/BandwidthRules.h"
#include "cli/chart/ScanChart.h"
#include "cli/scan/ScanFormats.h"
#include "engine/hierarchy/LevelReconciliation.h"
#include "engine/hierarchy/ScanLevels.h"
#include "engine/hierarchy/ScanRunner.h"
#include "engine/machine/ThisMachineTopology.h"
#include "cli/text/Utf8.h"
#include "engine/threads/ProcessorAffinity.h"
#include "cli/threads/ThreadPlacement.h"
#include "cli/threads/ThreadRules.h"
#include "cli/runs/ConsoleProgress.h"
#include "engine/hierarchy/ScanSizes.h"

// Builds the line in up to three pieces, each written at the offset the earlier ones reached, so a
// chain that did not run leaves no gap. With huge pages only, the huge-page figure directly
// follows the copy rate.
std::string ScanProgressLine(const ScanPoint& point)
{
    char line[160];
    int used = std::snprintf(line, sizeof line, "%10u KB  copy %13.3f MB/s",
                             static_cast<unsigned>(point.sizeKB), point.CopyMedian());
    // Only the chains that ran: huge pages only leave the small-page one out.
    if (!point.loads.empty())
        used += std::snprintf(line + used, sizeof line - used, "  latency %9.3f ns", point.LatencyMedian());
    // The last piece, so its length need not be added to the offset.
    if (!point.hugeLoads.empty())
        std::snprintf(line + used, sizeof line - used, "  huge pages %9.3f ns", point.HugeLatencyMedian());
    return std::string(line) + "\n";
}

PageSizes PageSizesOf(PageChoice choice)
{
    // Small shares the default branch, so a value not listed here also means small pages.
    switch (choice) {
    case PageChoice::Huge: return PageSizes::Huge;
    case PageChoice::Both: return PageSizes::Both;
    default:               return PageSizes::Small;
    }
}

namespace {

// Each level the curve showed, with the size the processor reports for it.
std::vector<CacheLevelSizes> MeasuredAndReported(const ScanReport& report)
{
    std::vector<CacheLevelSizes> levels;
    for (const ScanLevel& level : report.levels)
        levels.push_back({level.level, level.measuredKB, level.reportedKB});
    return levels;
}

}  // namespace

int RunScanCommand(const CliOptions& options)
{
    // The other overload does all the work; this one only supplies the page sizes from the options
    // and the system's own huge-page mapper.
    return RunScanCommand(options, PageSizesOf(options.pages), MapHugePageBlock);
}

int RunScanCommand(const CliOptions& options, PageSizes pages, const HugeBlockMapper& mapHuge)
{
    // Stays empty unless huge pages were asked for and refused. After the checks below, a
    // non-empty text also marks that "both" was cut down to small pages.
    std::string hugeRefusal;
    if (pages != PageSizes::Small) {
        hugeRefusal = HugePagesRefusal(mapHuge);
        if (!hugeRefusal.empty() && pages == PageSizes::Huge) {
            SayOnError("--pages huge: no huge pages to be had: " + hugeRefusal);
            return kExitBadInput;
        }
        // Only "both" gets here with a refusal, since "huge" has returned. The reason becomes a
        // full sentence because the report repeats it later among its warnings.
        if (!hugeRefusal.empty()) {
            hugeRefusal = "--pages both: no huge pages to be had (" + hugeRefusal +
                          "): the latency is measured in small pages only";
            SayOnError("warning: " + hugeRefusal);
            pages = PageSizes::Small;
        }
    }
    const ProcessorInfo processor = DetectProcessor();

    ConsoleProgress progress = ProgressOnStandardError(static_cast<int>(
        ScanSizesKB(options.fromKB, options.toKB, options.stepsPerDoubling).size()));
    // Index of the first warning not yet printed. The lambda holds it by reference, so repeated
    // calls print each warning once, provided that new warnings are only appended.
    size_t warned = 0;
    const auto sayNewWarnings = [&warned, &progress](const ScanReport& report) {
        for (; warned < report.warnings.size(); ++warned)
            progress.Line("tarvolen-cli: warning: " + report.warnings[warned] + "\n");
    };
    ScanRequest request = {options.fromKB, options.toKB, options.stepsPerDoubling,
                           options.repeat};
    request.pages = pages;
    request.mapHuge = mapHuge;
    // --kernel: any table kernel for the copy curve, refused before anything is measured
    // when unknown or when this processor cannot run it.
    if (!options.kernel.empty()) {
        std::string refusal;
        request.kernel = ChooseKernel("--kernel", options.kernel, ReadProcessorFeatures(), refusal);
        // A null kernel means the name was refused, with the reason in refusal; an empty option
        // skips this block and leaves the request's kernel as it was.
        if (request.kernel == nullptr) {
            SayOnError(refusal);
            return kExitBadInput;
        }
    }
    const std::string sharing = ThreadSharingWarning(options.threads, AllowedProcessorCount());
    if (!sharing.empty())
        SayOnError("warning: " + sharing);
    // An empty list means no pinning: the default ThreadPinning is passed on, and the report head
    // later gets no placement.
    const std::vector<int> processors = PlaceThreadsHere(options.placement, options.threads);
    const ThreadPinning pinning = processors.empty() ? ThreadPinning() : PinningTo(processors);
    // The callback prints new warnings before the line of the size just measured. It reads
    // points.back(), so it may only be called once a point exists.
    ScanReport report = RunScanOnThisMachine(request, options.threads, pinning, [&](const ScanReport& soFar) {
        sayNewWarnings(soFar);
        progress.Step(ScanProgressLine(soFar.points.back()));
    });
    progress.Finish();
    // The model's levels, which say what each shares; the processor's own list where the model
    // knows no caches.
    const std::vector<ReportedCacheLevel> modelLevels = ReportedLevelsOf(ThisMachineTopology());
    if (!modelLevels.empty())
        DescribeScanLevels(report, modelLevels, processor.cacheSource);
    else
        DescribeScanLevels(report, processor.caches, processor.cacheSource);
    const MachineDescription& machine = ThisMachine().description;
    // Needs the levels described above, since it compares report.levels and names
    // report.reportedSource. A hypervisor state that is not known counts as none present.
    for (const std::string& warning : ImplausibleCacheWarnings(
             MeasuredAndReported(report), machine.hypervisorPresent.value_or(false),
             machine.hypervisor.value_or(""), report.reportedSource))
        report.warnings.push_back(warning);
    // Must come before the insertions below. With two warnings printed, one inserted at the front
    // would move the second to index 2, and it would be printed again.
    sayNewWarnings(report);
    if (!sharing.empty())
        report.warnings.insert(report.warnings.begin(), sharing);
    // Inserted after the sharing warning and also at the front, so the huge-page refusal heads the
    // list. Both were already said on standard error before the scan.
    if (!hugeRefusal.empty()) {
        // The scan itself ran with small pages, so the original request is put back here; the
        // formats go by it when they decide whether to show the huge-page columns.
        report.pagesRequested = PageSizesName(PageSizes::Both);
        report.warnings.insert(report.warnings.begin(), hugeRefusal);
    }

    // Checked only after the warnings were printed, so they reach the user even when no report is
    // written.
    if (!report.complete) {
        SayOnError(report.startFailure.empty() ? "nothing was measured" : report.startFailure);
        return kExitIncomplete;
    }
    ScanReportHead head;
    head.machine = ThisMachineSection();
    head.machineText = ThisMachineText();
    if (!processors.empty()) {
        head.placement = PlacementValue(options.placement, processors);
        head.placementLine = PlacementLine(options.placement, processors);
    }
    // The record is built at once, while text, CSV and chart are made only when called. Those
    // lambdas refer to report, head and options, so they must not outlive this function.
    CommandOutput output;
    output.record = ScanResult(report, head);
    output.text = [&] { return RenderScanText(report, head); };
    output.csv = [&] { return RenderScanCsv(report); };
    output.chartSvg = [&] {
        return ScanChartSvg(LayOutScanChart(report, options.chartWidth, options.chartHeight));
    };
    return WriteCommandOutput(options, output);
}
