// Geometry of the bar chart: slot width, scale, bars, text positions and axis labels.
#include "chart/ChartLayout.h"

#include <cmath>
#include <cstdint>

namespace
{

// Coordinates wrap modulo 2^32 and are then read as signed 32-bit values (ToSigned).
uint32_t ToBits(int value)
{
    return static_cast<uint32_t>(value);
}

// (B - 5) * value / M in double precision, in that order. With no positive maximum there is
// no scale to divide by: every height is 0, so bars stand flat on the baseline.
double ScaledHeight(const ChartGeometry& geometry, double value)
{
    if (!(geometry.maximum > 0.0f))
        return 0.0;
    const double product = RoundToDouble(static_cast<double>(geometry.scaleHeight) * value);
    return RoundToDouble(product / static_cast<double>(geometry.maximum));
}

int LabelY(const ChartGeometry& geometry, uint32_t value)
{
    const double height = ScaledHeight(geometry, static_cast<double>(value));
    const double top = RoundToDouble(static_cast<double>(geometry.baseline) - height);
    return TruncateToInt32(RoundToDouble(top - 8.0));
}

} // namespace

uint32_t ChartAxisStep(float maximum)
{
    // Steps of 10 per started 100 of the maximum; 100 from 900 upward, and above 1000.
    for (uint32_t hundreds = 1; hundreds <= 10; ++hundreds)
    {
        if (maximum <= static_cast<float>(hundreds * 100))
            return hundreds * 10;
    }
    return 100;
}

ChartGeometry ComputeChartGeometry(int cx, int cy, const CResultEntry* entries, int count)
{
    int n = count;
    if (n < 0 || entries == nullptr)
        n = 0;
    if (n > kResultCapacity)
        n = kResultCapacity;

    ChartGeometry geometry = {};
    geometry.count = n;
    geometry.width = cx;
    geometry.height = cy;
    geometry.baseline = ToSigned(ToBits(cy) - 50u);
    geometry.scaleHeight = ToSigned(ToBits(geometry.baseline) - 5u);
    // n <= 100, so the signed division cannot overflow.
    geometry.slotWidth = n > 0 ? ToSigned(ToBits(cx) - 10u) / n : 0;

    float maximum = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        // A NaN never compares greater, so it never becomes the maximum.
        if (entries[i].m_fRate > maximum)
            maximum = entries[i].m_fRate;
    }
    geometry.maximum = maximum;
    geometry.step = ChartAxisStep(maximum);
    geometry.labelLimit = RoundToFloat(maximum + 1.0f);
    return geometry;
}

ChartBar ComputeChartBar(const ChartGeometry& geometry, int index, float rate)
{
    // w/10, w/20 and 4w/5 are unsigned divisions; products and sums wrap modulo 2^32.
    const uint32_t w = ToBits(geometry.slotWidth);
    const uint32_t slotLeft = ToBits(index) * w;
    const uint32_t baseline = ToBits(geometry.baseline);

    ChartBar bar;
    bar.left = ToSigned(slotLeft + w / 10u + 10u);
    bar.right = ToSigned(slotLeft + (4u * w) / 5u);
    const double height = ScaledHeight(geometry, static_cast<double>(rate));
    bar.top = TruncateToInt32(RoundToDouble(static_cast<double>(geometry.baseline) - height));
    bar.bottom = geometry.baseline;
    bar.textX = ToSigned(slotLeft + w / 20u + 10u);
    bar.captionY = ToSigned(baseline + 10u);
    bar.rateY = ToSigned(baseline + 30u);
    return bar;
}

uint32_t ChartLabelCount(const ChartGeometry& geometry)
{
    if (geometry.count == 0)
        return 0;
    const uint64_t step = geometry.step;
    const double limit = static_cast<double>(geometry.labelLimit);
    // The loop stops before v + s would wrap: at most this many labels.
    const uint64_t fitting = 0xFFFFFFFFu / step + 1;
    if (!(limit <= static_cast<double>((fitting - 1) * step)))
        return static_cast<uint32_t>(fitting);  // an enormous or infinite maximum

    // The first k whose value k*s reaches the limit is the count. The estimate from the
    // quotient is corrected in exact integer steps (k*s stays below 2^33, exact in double).
    uint64_t k = static_cast<uint64_t>(std::ceil(limit / static_cast<double>(step)));
    while (k > 0 && static_cast<double>((k - 1) * step) >= limit)
        --k;
    while (static_cast<double>(k * step) < limit)
        ++k;
    return static_cast<uint32_t>(k);
}

ChartLabel ChartLabelAt(const ChartGeometry& geometry, uint32_t index)
{
    ChartLabel label;
    label.value = index * geometry.step;
    label.y = LabelY(geometry, label.value);
    return label;
}

VisibleChartLabels::VisibleChartLabels(const ChartGeometry& geometry)
    : m_geometry(geometry), m_count(ChartLabelCount(geometry)), m_next(0)
{
}

bool VisibleChartLabels::Next(ChartLabel& label)
{
    if (m_next >= m_count)
        return false;
    const int y = LabelY(m_geometry, m_next * m_geometry.step);

    // The labels of one row are consecutive, since y moves only one way as v grows. Find
    // the last index with this y: usually the very next label already differs.
    uint32_t last = m_next;
    uint32_t high = m_count - 1;
    if (last < high && LabelY(m_geometry, (last + 1) * m_geometry.step) == y)
    {
        ++last;
        while (last < high)
        {
            const uint32_t middle = last + (high - last + 1) / 2;
            if (LabelY(m_geometry, middle * m_geometry.step) == y)
                last = middle;
            else
                high = middle - 1;
        }
    }

    label.value = last * m_geometry.step;
    label.y = y;
    m_next = last + 1;
    return true;
}
