// The loaded-latency run as the chart's plain figures, and the chart into an SVG document.
#include "cli/loaded/LoadedChart.h"

#include "chart/LoadedChart.h"
#include "cli/chart/SvgDocument.h"

// Reduces a loaded-latency run to the medians the chart needs, one point per load step, and draws
// them into an SVG string.
LoadedChartData LoadedChartDataOf(const LoadedLatency& loaded)
{
    LoadedChartData data;
    data.kernel = loaded.kernel;
    data.loadThreads = loaded.loadProcessors.size();
    // The idle measurement decides which page sizes the chart shows: without idle samples for a
    // page size its flag is false, though its medians are still copied.
    data.small = loaded.idle.smallNs.count > 0;
    data.huge = loaded.idle.hugeNs.count > 0;
    data.idleSmallNs = loaded.idle.smallNs.median;
    data.idleHugeNs = loaded.idle.hugeNs.median;
    for (const LoadedStep& step : loaded.steps)
        data.steps.push_back({step.bandwidthMiBs, step.smallNs.median, step.hugeNs.median, step.delayNs});
    return data;
}

std::string LoadedChartSvg(const LoadedLatency& loaded, int width, int height)
{
    SvgDocument svg(width, height);
    DrawLoadedChart(svg, LoadedChartDataOf(loaded), width, height);
    return svg.Render();
}
