// Laying out the scan chart: its axes, curves and markers.
#include "chart/ScanChartLayout.h"

#include <algorithm>
#include <cmath>

#include "chart/AxisNumber.h"
#include "chart/AxisSteps.h"

namespace {

const double kLeftMargin = 64;
const double kRightMargin = 56;
const double kBottomMargin = 44;
const double kLabelSpacing = 40;  // the least room between two size labels, in pixels
const double kCharacterWidth = kScanChartCharacterShare * kScanChartFontSize;
const double kTitleCharacterWidth = kScanChartCharacterShare * kScanChartTitleSize;
const double kEdge = 8;            // the least room between a text and the canvas's edge
const double kTitleLine = 17;
const double kLegendTop = 31;      // of the legend's first row under a one-line title
const double kLegendRow = 15;
const double kLegendGap = 10;      // between two entries of a row
const double kSwatchRoom = 23;     // the swatch and the room after it
const double kPlotBelowLegend = 19;

// "4K", "512K", "1M", "2G": sizes on the axis are powers of two.
std::string SizeLabel(double kb)
{
    // The largest unit that divides evenly wins, so no size is rounded: 2048 becomes "2M", but
    // 1536 stays "1536K".
    const long long whole = std::llround(kb);
    if (whole >= 1048576 && whole % 1048576 == 0)
        return std::to_string(whole / 1048576) + "G";
    if (whole >= 1024 && whole % 1024 == 0)
        return std::to_string(whole / 1024) + "M";
    return std::to_string(whole) + "K";
}

// 'text' in lines of at most 'most' characters, broken at spaces; a word longer than a line
// is cut short with "...".
std::vector<std::string> Wrapped(const std::string& text, size_t most)
{
    std::vector<std::string> lines;
    std::string line;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        std::string word = text.substr(start, end - start);
        if (word.size() > most)
            word = most > 3 ? word.substr(0, most - 3) + "..." : word.substr(0, most);
        if (!line.empty() && line.size() + 1 + word.size() > most) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

double WordsWidth(const std::string& words)
{
    return kSwatchRoom + kCharacterWidth * static_cast<double>(words.size());
}

struct LegendWords
{
    ScanLegendKind kind;
    std::string longWords;
    std::string shortWords;
};

// The entries flowed into rows from 'left' to 'right', each row's top kLegendRow below the
// last; 'rows' is how many rows they took.
std::vector<ScanLegendEntry> Flowed(const std::vector<LegendWords>& words, bool shortWords, double left,
                                    double right, double top, int& rows)
{
    std::vector<ScanLegendEntry> entries;
    double x = left;
    rows = 1;
    for (const LegendWords& word : words) {
        // Words wider than a whole row (a kernel's name read from a file) are cut short.
        const std::string text =
            ScanChartFitted(shortWords ? word.shortWords : word.longWords, right - left - kSwatchRoom);
        const double width = WordsWidth(text);
        if (x > left && x + width > right) {
            x = left;
            ++rows;
        }
        const double y = top + kLegendRow * (rows - 1);
        entries.push_back({word.kind, text, {x, y, x + width, y + kLegendRow - 1}});
        x += width + kLegendGap;
    }
    return entries;
}

// The title in lines that fit the width: the whole title in one or two lines, else a short one.
std::vector<std::string> TitleLines(const std::string& title, const std::string& shortTitle, double room)
{
    const size_t most = static_cast<size_t>(std::max(4.0, room / kTitleCharacterWidth));
    std::vector<std::string> lines = Wrapped(title, most);
    return lines.size() <= 2 ? lines : Wrapped(shortTitle, most);
}

// The title's lines and the legend's rows, and the plot's top beneath them. The legend takes
// its long words unless they take two rows more than the short ones, or do not fit at all.
void LayOutTitleAndLegend(ScanChartLayout& c, bool huge)
{
    std::vector<LegendWords> words = {
        {ScanLegendKind::Bandwidth, c.curveName + " (MB/s, left)", c.curveName},
        {ScanLegendKind::Latency, "latency (ns, right)", "latency"},
        {ScanLegendKind::Measured, "level measured", "measured"},
        {ScanLegendKind::Reported, "size reported", "reported"},
    };
    if (huge)
        words.push_back({ScanLegendKind::LatencyHuge, "huge pages (ns, right)", "huge pages"});
    const double right = c.width - kEdge;
    double widest = 0;
    for (const LegendWords& word : words)
        widest = std::max(widest, WordsWidth(word.longWords));
    // Where the plot's left edge leaves too little room, the texts start near the canvas's edge.
    const std::string title = "tarvolen-cli scan: " + c.curveName + " bandwidth and load latency by block size";
    const std::string shortTitle = "scan: " + c.curveName + " and latency";
    const bool roomy = kLeftMargin + widest <= right &&
                       TitleLines(title, shortTitle, right - kLeftMargin).size() == 1;
    c.textLeft = roomy ? kLeftMargin : kEdge;
    c.titleLines = TitleLines(title, shortTitle, right - c.textLeft);
    const double legendTop = kLegendTop + kTitleLine * static_cast<double>(c.titleLines.size() - 1);
    int longRows = 0, shortRows = 0;
    std::vector<ScanLegendEntry> longLegend = Flowed(words, false, c.textLeft, right, legendTop, longRows);
    std::vector<ScanLegendEntry> shortLegend = Flowed(words, true, c.textLeft, right, legendTop, shortRows);
    bool longFits = true;
    for (const ScanLegendEntry& entry : longLegend)
        longFits = longFits && entry.box.right <= right;
    const bool useLong = longFits && longRows <= shortRows + 1;
    c.legend = useLong ? longLegend : shortLegend;
    const int rows = useLong ? longRows : shortRows;
    c.top = legendTop + kLegendRow * rows - 1 + kPlotBelowLegend;
}

}  // namespace

std::string ScanChartFitted(const std::string& words, double room)
{
    const size_t most = static_cast<size_t>(std::max(4.0, room / kCharacterWidth));
    return words.size() <= most ? words : words.substr(0, most - 3) + "...";
}

LogScale ScanChartLayout::SizeScale() const
{
    return {LogBase::Two, minKB, maxKB, left, right};
}

double ScanChartLayout::X(double kb) const
{
    return SizeScale().Pixel(kb);
}

double ScanChartLayout::YCopy(double mbs) const
{
    // Linear, unlike the other two axes, so a rate of 0 is valid and lies on the bottom edge.
    return bottom - mbs / maxMBs * (bottom - top);
}

double ScanChartLayout::YLatency(double ns) const
{
    return LogScale{LogBase::Ten, minNs, maxNs, bottom, top}.Pixel(ns);
}

namespace {

ScanChartLayout Canvas(const ScanChartData& data, int width, int height)
{
    ScanChartLayout c;
    c.width = width;
    c.height = height;
    c.left = kLeftMargin;
    c.right = width - kRightMargin;
    c.bottom = height - kBottomMargin;
    c.curveName = data.kernel.empty() ? "copy" : data.kernel;
    c.title = "tarvolen-cli scan: " + c.curveName + " bandwidth and load latency by block size";
    return c;
}

void LayOutPlot(ScanChartLayout& c, const ScanChartData& data);

}  // namespace

ScanChartLayout LayOutScanChart(const ScanChartData& data, int width, int height)
{
    ScanChartLayout c = Canvas(data, width, height);
    bool huge = false;
    for (const ScanChartPoint& point : data.points)
        huge = huge || (std::isfinite(point.latencyHugeNs) && point.latencyHugeNs > 0);
    LayOutTitleAndLegend(c, huge);
    LayOutPlot(c, data);
    return c;
}

ScanChartLayout LayOutScanChartBelow(const ScanChartData& data, int width, int height, double top)
{
    ScanChartLayout c = Canvas(data, width, height);
    c.top = top;
    LayOutPlot(c, data);
    return c;
}

namespace {

// The axes, curves and markers within the plot from c.top down.
void LayOutPlot(ScanChartLayout& c, const ScanChartData& data)
{
    // The plot keeps some height however small the canvas.
    c.bottom = std::max(c.bottom, c.top + 20);

    double smallest = 0, largest = 0, fastest = 0, lowNs = 0, highNs = 0;
    for (const ScanChartPoint& point : data.points) {
        smallest = smallest == 0 ? point.sizeKB : std::min<double>(smallest, point.sizeKB);
        largest = std::max<double>(largest, point.sizeKB);
        const double rate = point.copyMBs;
        if (std::isfinite(rate))
            fastest = std::max(fastest, rate);
        for (const double ns : {point.latencyNs, point.latencyHugeNs})
            if (std::isfinite(ns) && ns > 0) {
                lowNs = lowNs == 0 ? ns : std::min(lowNs, ns);
                highNs = std::max(highNs, ns);
            }
    }

    // The size axis spans the sizes measured, at least a doubling each way around one size.
    if (largest > smallest) {
        c.minKB = smallest;
        c.maxKB = largest;
    } else {
        const double only = smallest > 0 ? smallest : 1;
        c.minKB = only / 2;
        c.maxKB = only * 2;
    }
    const LogScale sizes = c.SizeScale();
    const double doublingPixels = sizes.PixelsPerPower();
    int every = 1;
    while (every * doublingPixels < kLabelSpacing && every < 64)
        every *= 2;
    for (const int power : sizes.WholePowers()) {
        const double kb = PowerOf(LogBase::Two, power);
        const bool labelled = power % every == 0;
        c.sizeTicks.push_back({c.X(kb), labelled ? SizeLabel(kb) : std::string()});
    }

    // Bandwidth: from 0 to a round number, in as many steps as the height has room for.
    const LinearAxis copy = LinearAxisTo(fastest, TicksFitting(c.bottom - c.top));
    c.maxMBs = copy.top;
    for (int i = 0; i <= copy.steps; ++i)
        c.copyTicks.push_back({c.YCopy(copy.Tick(i)), AxisTickText(copy.Tick(i), copy.step)});

    // Latency: whole decades around the latencies measured; 1, 2 and 5 of each decade.
    const Decades decades = DecadesAround(lowNs > 0 ? lowNs : 1, highNs > 0 ? highNs : 10);
    c.minNs = PowerOfTen(decades.first);
    c.maxNs = PowerOfTen(decades.last);
    // 2 and 5 labelled too where the decades are few and tall enough to hold three labels.
    const int decadeCount = decades.last - decades.first;
    const bool fewDecades = decadeCount <= 3 && (c.bottom - c.top) / decadeCount >= 3 * kLeastTickSpacing;
    for (const DecadeTick& tick : DecadeTicks(decades, fewDecades))
        c.latencyTicks.push_back({c.YLatency(tick.value), tick.labelled ? LogAxisText(tick.value) : std::string()});

    for (const ScanChartPoint& point : data.points) {
        const double rate = point.copyMBs;
        if (std::isfinite(rate))
            c.copyLine.push_back({c.X(point.sizeKB), c.YCopy(rate)});
        const double ns = point.latencyNs;
        if (std::isfinite(ns) && ns > 0)
            c.latencyLine.push_back({c.X(point.sizeKB), c.YLatency(ns)});
        const double hugeNs = point.latencyHugeNs;
        if (std::isfinite(hugeNs) && hugeNs > 0)
            c.latencyHugeLine.push_back({c.X(point.sizeKB), c.YLatency(hugeNs)});
    }

    // Measured labels stand left of their line, reported ones right of it (the two are often
    // close), unless that would leave the plot.
    const auto within = [&](double kb) { return kb >= c.minKB && kb <= c.maxKB; };
    const auto marker = [&](int level, double kb, bool preferLeft) {
        const std::string label = "L" + std::to_string(level) + " " + SizeLabel(kb);
        const double x = c.X(kb);
        const double room = kScanChartMarkerGap + kCharacterWidth * static_cast<double>(label.size());
        const bool left = preferLeft ? x - room >= c.left : x + room > c.right;
        return ChartMarker{x, label, left};
    };
    for (const ScanChartLevel& level : data.levels) {
        if (within(level.measuredKB))
            c.measured.push_back(marker(level.level, level.measuredKB, true));
        if (level.reportedKB != 0 && within(level.reportedKB))
            c.reported.push_back(marker(level.level, level.reportedKB, false));
    }
}

}  // namespace
