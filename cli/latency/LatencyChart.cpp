// The latency sweep as the chart's series, and the chart into an SVG document.
#include "cli/latency/LatencyChart.h"

#include "cli/chart/SvgDocument.h"

namespace {

// Turns the sweep's rows into labelled series of points (chains, ns per load), and draws a
// finished layout into an SVG string. The label carries size and page size and decides which rows
// share a line; 262144 KB reads "256 MB", 1536 KB stays "1536 KB".
std::string SizeText(uint32_t kb)
{
    return kb >= 1024 && kb % 1024 == 0 ? std::to_string(kb / 1024) + " MB" : std::to_string(kb) + " KB";
}

}  // namespace

std::vector<LatencyChartSeries> LatencyChartSeriesOf(const LatencySweep& sweep)
{
    std::vector<LatencyChartSeries> series;
    for (const LatencyRow& row : sweep.rows) {
        const std::string label = SizeText(row.sizeKB) + (row.hugePages ? ", huge pages" : ", small pages");
        // Only the last series is compared, so rows of one size and page size must be adjacent;
        // otherwise a second series with the same label begins.
        if (series.empty() || series.back().label != label)
            series.push_back({label, {}});
        series.back().points.push_back({row.chains, row.nsPerLoad});
    }
    return series;
}

std::string LatencyChartSvg(const LatencyChartLayout& layout)
{
    SvgDocument svg(layout.width, layout.height);
    DrawLatencyChart(svg, layout);
    return svg.Render();
}
