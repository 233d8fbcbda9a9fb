// Fuzz target: the overlay chart of compare --chart, over the figures of one or two reports
// (see FuzzReports.h) and, beyond them, each figure the chart draws changed to any double at
// all: whatever reaches the chart, it draws a bounded picture with finite numbers.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "cli/chart/OverlayChart.h"
#include "cli/compare/CompareChart.h"
#include "cli/compare/CompareReports.h"
#include "fuzz/FuzzReports.h"

namespace {

double AnyDouble(FuzzInput& input)
{
    uint64_t bits = 0;
    input.Bytes(&bits, sizeof bits);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Whether "nan" or "inf" stands as a word of its own in the markup, outside the texts between
// tags (which hold the reports' labels, and a label may be "main fmemory").
bool HasNonFiniteNumber(const std::string& svg)
{
    std::string markup;
    bool inText = false;
    for (char c : svg) {
        if (c == '<')
            inText = false;
        if (!inText)
            markup += c;
        if (c == '>') {
            inText = true;
            markup += ' ';
        }
    }
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    for (const char* word : {"nan", "inf"})
        for (size_t at = markup.find(word); at != std::string::npos; at = markup.find(word, at + 1))
            if ((at == 0 || !isLetter(markup[at - 1])) &&
                (at + 3 == markup.size() || !isLetter(markup[at + 3])))
                return true;
    return false;
}

void CheckSvg(const std::string& svg)
{
    FUZZ_CHECK(svg.compare(0, 5, "<?xml") == 0);
    FUZZ_CHECK(svg.size() >= 7 && svg.compare(svg.size() - 7, 7, "</svg>\n") == 0);
    FUZZ_CHECK(!HasNonFiniteNumber(svg));
    FUZZ_CHECK(svg.size() < (1u << 22));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    // The chart's size and the figures to change come first; the reports are the rest.
    const int width = static_cast<int>(input.InRange(200, 8000));
    const int height = static_cast<int>(input.InRange(200, 8000));
    const size_t changes = input.Byte() % 8;
    double values[8];
    for (size_t i = 0; i < changes; ++i)
        values[i] = AnyDouble(input);
    const size_t at = input.Byte();

    FuzzReports reports;
    if (!ReadFuzzReports(input, reports))
        return 0;
    GroupedReports grouped;
    std::string error;
    if (!GroupReports(reports.reports, reports.names, grouped, error))
        return 0;
    OverlayData chart = OverlayDataOf(reports.reports, grouped, reports.names);
    std::vector<double*> figures;
    for (OverlaySeries& series : chart.series) {
        for (ScanChartPoint& point : series.points) {
            figures.push_back(&point.copyMBs);
            figures.push_back(&point.latencyNs);
        }
        for (double& bar : series.bars)
            figures.push_back(&bar);
    }
    for (OverlayPanel& panel : chart.panels)
        for (std::vector<double>& bars : panel.bars)
            for (double& bar : bars)
                figures.push_back(&bar);
    for (size_t i = 0; i < changes && !figures.empty(); ++i)
        *figures[(at + i * 7) % figures.size()] = values[i];
    CheckSvg(OverlayChartSvg(chart, width, height));
    return 0;
}
