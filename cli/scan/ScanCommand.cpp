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
#include "cli/chart/ScanChart.h"
#include "cli/scan/ScanFormats.h"
#include "engine/hierarchy/ScanLevels.h"
#include "engine/hierarchy/ScanRunner.h"
#include "cli/text/Utf8.h"
#include "engine/threads/ProcessorAffinity.h"
#include "cli/threads/ThreadRules.h"

std::string ScanProgressLine(const ScanPoint& point)
{
    char line[128];
    std::snprintf(line, sizeof line, "%10u KB  copy %13.3f MB/s  latency %9.3f ns\n",
                  static_cast<unsigned>(point.sizeKB), point.CopyMedian(), point.LatencyMedian());
    return line;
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
    const ProcessorInfo processor = DetectProcessor();

    size_t warned = 0;
    const auto sayNewWarnings = [&warned](const ScanReport& report) {
        for (; warned < report.warnings.size(); ++warned)
            SayOnError("warning: " + report.warnings[warned]);
    };
    const ScanRequest request = {options.fromKB, options.toKB, options.stepsPerDoubling,
                                 options.repeat};
    const std::string sharing = ThreadSharingWarning(options.threads, LogicalProcessorCount());
    if (!sharing.empty())
        SayOnError("warning: " + sharing);
    ScanReport report = RunScanOnThisMachine(request, options.threads, [&](const ScanReport& soFar) {
        sayNewWarnings(soFar);
        WriteUtf8(StdStream::Error, ScanProgressLine(soFar.points.back()));
    });
    DescribeScanLevels(report, processor.caches, processor.cacheSource);
    const MachineDescription& machine = ThisMachine().description;
    for (const std::string& warning : ImplausibleCacheWarnings(
             MeasuredAndReported(report), machine.hypervisorPresent.value_or(false),
             machine.hypervisor.value_or(""), report.reportedSource))
        report.warnings.push_back(warning);
    sayNewWarnings(report);
    if (!sharing.empty())
        report.warnings.insert(report.warnings.begin(), sharing);

    if (!report.complete) {
        SayOnError("nothing was measured");
        return kExitIncomplete;
    }
    const ScanReportHead head = {ThisMachineSection(), ThisMachineText()};
    return WriteReportAndChart(RenderScanReport(report, options.format, head), options.chartPath, [&] {
        return ScanChartSvg(LayOutScanChart(report, options.chartWidth, options.chartHeight));
    });
}
