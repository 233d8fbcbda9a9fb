// The bootstrap of the median ratio: the medians of resamples of the ascending samples, read
// from how often each index was drawn.
#include "engine/statistics/MedianRatio.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/statistics/SampleSummary.h"
#include "engine/statistics/Splitmix64.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

bool AllPositiveAndFinite(const std::vector<double>& sorted)
{
    return !sorted.empty() && sorted.front() > 0 && std::isfinite(sorted.back());
}

// The median of one resample of the ascending values. Drawing index i stands for the value
// sorted[i]; the resample in order is each sorted[i] as often as i was drawn, so its middle
// ranks are found by counting, without sorting the resample.
class ResampleMedian
{
public:
    explicit ResampleMedian(const std::vector<double>& sorted)
        : m_sorted(sorted), m_draws(sorted.size())
    {
    }

    double Draw(Splitmix64& random)
    {
        const size_t n = m_sorted.size();
        std::fill(m_draws.begin(), m_draws.end(), 0u);
        for (size_t i = 0; i < n; ++i)
            ++m_draws[static_cast<size_t>(random.Below(n))];
        const size_t lowRank = (n - 1) / 2, highRank = n / 2;
        size_t seen = 0, index = 0;
        while (seen + m_draws[index] <= lowRank)
            seen += m_draws[index++];
        const double low = m_sorted[index];
        while (seen + m_draws[index] <= highRank)
            seen += m_draws[index++];
        const double high = m_sorted[index];
        return low == high ? low : (low + high) / 2;
    }

private:
    const std::vector<double>& m_sorted;
    std::vector<uint32_t> m_draws;
};

std::string TooFew(const char* side, size_t count)
{
    return std::string("the ") + side + " has " + std::to_string(count) + " run" +
           (count == 1 ? "" : "s") + " of this figure, an interval needs " +
           std::to_string(kMinimumRunsForInterval) + " on both sides";
}

}  // namespace

MedianRatio CompareMedians(const std::vector<double>& baseline, const std::vector<double>& candidate,
                           const BootstrapSettings& settings)
{
    const std::vector<double> a = SortedWithoutNaN(baseline);
    const std::vector<double> b = SortedWithoutNaN(candidate);
    MedianRatio result;
    const double medianA = MedianOfSorted(a), medianB = MedianOfSorted(b);
    result.ratio = medianA != 0 ? medianB / medianA : kNaN;
    result.low = result.high = kNaN;

    if (a.size() < kMinimumRunsForInterval)
        result.noInterval = TooFew("first report", a.size());
    else if (b.size() < kMinimumRunsForInterval)
        result.noInterval = TooFew("second report", b.size());
    else if (!AllPositiveAndFinite(a) || !AllPositiveAndFinite(b))
        result.noInterval = "a run of this figure is 0, negative or infinite";
    else if (settings.resamples < 2 || !(settings.confidence > 0 && settings.confidence < 1))
        result.noInterval = "the bootstrap needs 2 resamples or more and a confidence between 0 and 1";
    if (!result.noInterval.empty())
        return result;

    Splitmix64 random(settings.seed);
    ResampleMedian fromA(a), fromB(b);
    std::vector<double> ratios(static_cast<size_t>(settings.resamples));
    for (double& ratio : ratios) {
        const double resampledA = fromA.Draw(random);
        ratio = fromB.Draw(random) / resampledA;
    }
    std::sort(ratios.begin(), ratios.end());
    const double tail = (1 - settings.confidence) / 2;
    result.low = PercentileOfSorted(ratios, tail);
    result.high = PercentileOfSorted(ratios, 1 - tail);
    result.hasInterval = true;
    return result;
}
