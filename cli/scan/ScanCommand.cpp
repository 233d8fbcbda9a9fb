// The scan command's steps.
#include "cli/scan/ScanCommand.h"

#include <cstdio>

#include "cli/ReportOutput.h"
#include "cli/ConsoleStreams.h"
#include "cli/OutputFile.h"
#include "engine/machine/ProcessorInfo.h"
#include "cli/bandwidth/BandwidthRules.h"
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

int RunScanCommand(const CliOptions& options)
{
    const ProcessorInfo processor = DetectProcessor();

    size_t warned = 0;
    const auto sayNewWarnings = [&warned](const ScanReport& report) {
        for (; warned < report.warnings.size(); ++warned)
            SayOnError("warning: " + report.warnings[warned]);
    };
    ScanRequest request = {options.fromKB, options.toKB, options.stepsPerDoubling,
                           options.repeat};
    // --kernel: any table kernel for the copy curve, refused before anything is measured
    // when unknown or when this processor cannot run it.
    if (!options.kernel.empty()) {
        std::vector<const KernelRow*> chosen;
        const std::string refusal =
            ChooseKernels({options.kernel}, ReadProcessorFeatures(), chosen);
        if (!refusal.empty()) {
            SayOnError("--kernel" + refusal.substr(refusal.find(':')));
            return kExitBadInput;
        }
        request.kernel = chosen.front();
    }
    const std::string sharing = ThreadSharingWarning(options.threads, LogicalProcessorCount());
    if (!sharing.empty())
        SayOnError("warning: " + sharing);
    ScanReport report = RunScanOnThisMachine(request, options.threads, [&](const ScanReport& soFar) {
        sayNewWarnings(soFar);
        WriteUtf8(StdStream::Error, ScanProgressLine(soFar.points.back()));
    });
    DescribeScanLevels(report, processor.caches, processor.cacheSource);
    sayNewWarnings(report);
    if (!sharing.empty())
        report.warnings.insert(report.warnings.begin(), sharing);

    if (!report.complete) {
        SayOnError("nothing was measured");
        return kExitIncomplete;
    }
    return WriteReportAndChart(RenderScanReport(report, options.format), options.chartPath, [&] {
        return ScanChartSvg(LayOutScanChart(report, options.chartWidth, options.chartHeight));
    });
}
