// The rules of the thread warnings and their sentences.
#include "engine/checks/ThreadWarnings.h"

#include <algorithm>
#include <cmath>

#include "engine/checks/CheckText.h"

namespace {

// Excluding zero and negative times also guarantees a positive median, which ThreadTimeWarnings
// divides by.
bool Usable(double value)
{
    return std::isfinite(value) && value > 0;
}

// The middle value; the mean of the two middle ones for an even count. At least one value.
double Median(std::vector<double> values)
{
    // The vector is this function's own copy, so sorting leaves the caller's order alone. For 100,
    // 120, 200 and 300 the result is 160.
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

std::string ThreadName(size_t index)
{
    return "thread " + std::to_string(index + 1);
}

}  // namespace

std::vector<std::string> ThreadTimeWarnings(const std::string& figure,
                                            const std::vector<double>& threadNs)
{
    std::vector<std::string> warnings;
    for (size_t i = 0; i < threadNs.size(); ++i) {
        if (!Usable(threadNs[i]))
            continue;
        // The thread's own time is left out so that an outlier cannot pull the median it is
        // compared with. With two threads each is judged against the other: 100 and 130 ms give
        // two warnings, 30 being above both 26 (20% of 130) and 20 (20% of 100).
        std::vector<double> others;
        for (size_t j = 0; j < threadNs.size(); ++j)
            if (j != i && Usable(threadNs[j]))
                others.push_back(threadNs[j]);
        // No other usable time means no median, and Median needs at least one value.
        if (others.empty())
            continue;
        const double median = Median(others);
        const double difference = threadNs[i] - median;
        if (std::fabs(difference) <= kThreadTimeLimit * median)
            continue;
        warnings.push_back(ThreadName(i) + " took " + DurationText(threadNs[i]) + " for " +
                           figure + ", " + PercentText(std::fabs(difference) / median) +
                           (difference > 0 ? " longer" : " shorter") +
                           " than the other threads' median of " + DurationText(median));
    }
    return warnings;
}

std::string AggregateRateWarning(const std::string& figure, double aggregateRate,
                                 const std::vector<double>& threadRates)
{
    if (threadRates.size() < 2 || !std::isfinite(aggregateRate))
        return "";
    // One unusable rate drops the whole judgement. This has to come before max_element, whose
    // ordering is not meaningful once a NaN is among the values.
    for (double rate : threadRates)
        if (!std::isfinite(rate))
            return "";
    // Among equal rates max_element picks the first, so a tie names the lowest-numbered thread.
    // The index is zero-based; ThreadName adds the one.
    const size_t fastest =
        static_cast<size_t>(std::max_element(threadRates.begin(), threadRates.end()) - threadRates.begin());
    if (aggregateRate >= threadRates[fastest])
        return "";
    return figure + "'s aggregate rate of " + std::to_string(threadRates.size()) +
           " threads, " + SignificantText(aggregateRate, 4) + " MB/s, is below " +
           ThreadName(fastest) + "'s own " + SignificantText(threadRates[fastest], 4) +
           " MB/s: the threads did not run at the same time or held each other up";
}
