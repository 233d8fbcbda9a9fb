// The rules of the thread warnings and their sentences.
#include "engine/checks/ThreadWarnings.h"

#include <algorithm>
#include <cmath>

#include "engine/checks/CheckText.h"
#include "engine/statistics/SampleSummary.h"

namespace {

// The filter ahead of the medians and divisions below: what passes is finite and above zero, so a
// median of such values can serve as a divisor.
bool Usable(double value)
{
    return std::isfinite(value) && value > 0;
}

// Indexes count from 0 and the text from 1, so index 2 reads "thread 3".
std::string ThreadName(size_t index)
{
    return "thread " + std::to_string(index + 1);
}

// The threads apart from the others, each with its time and the median it was judged by.
struct Apart
{
    size_t member;
    double ns;
    double median;
};

}  // namespace

std::string ThreadList(const std::vector<size_t>& members)
{
    if (members.size() == 1)
        return ThreadName(members[0]);
    std::vector<std::string> runs;
    for (size_t i = 0; i < members.size();) {
        // j moves to the last member of the consecutive stretch that begins at i. For members 0,
        // 1, 2, 3, 6, 8 it stops at 3, giving "1-4"; 6 and 8 each stand alone and give "7" and
        // "9".
        size_t j = i;
        while (j + 1 < members.size() && members[j + 1] == members[j] + 1)
            ++j;
        if (j >= i + 2) {  // three or more in a row
            runs.push_back(std::to_string(members[i] + 1) + "-" + std::to_string(members[j] + 1));
            i = j + 1;
        } else {
            // A stretch of two is written as single numbers. Only i advances, so the second one is
            // handled by the next pass: members 0 and 1 give "threads 1 and 2".
            runs.push_back(std::to_string(members[i] + 1));
            ++i;
        }
    }
    std::string list = "threads ";
    for (size_t i = 0; i < runs.size(); ++i)
        list += (i == 0 ? "" : i + 1 == runs.size() ? " and " : ", ") + runs[i];
    return list;
}

std::string ThreadTimeWarning(const std::string& figure, const std::vector<double>& threadNs)
{
    std::vector<Apart> apart;
    for (size_t i = 0; i < threadNs.size(); ++i) {
        if (!Usable(threadNs[i]))
            continue;
        // The thread's own time is left out, so that an outlier cannot pull the median it is
        // judged by. Each thread therefore has its own reference: with two threads at 100 and 122
        // ns, the second is 22% above 100 and stands apart, while the first is only 18% below 122
        // and does not.
        std::vector<double> others;
        for (size_t j = 0; j < threadNs.size(); ++j)
            if (j != i && Usable(threadNs[j]))
                others.push_back(threadNs[j]);
        // A lone usable time has nothing to be compared with; this also keeps a single thread from
        // being judged.
        if (others.empty())
            continue;
        const double median = MedianOf(others);
        if (std::fabs(threadNs[i] - median) > kThreadTimeLimit * median)
            apart.push_back({i, threadNs[i], median});
    }
    if (apart.empty())
        return "";
    if (apart.size() == 1) {
        const Apart& a = apart[0];
        const double difference = a.ns - a.median;
        return ThreadName(a.member) + " took " + DurationText(a.ns) + " for " + figure + ", " +
               PercentText(std::fabs(difference) / a.median) +
               (difference > 0 ? " longer" : " shorter") +
               " than the other threads' median of " + DurationText(a.median);
    }
    std::vector<size_t> members;
    std::vector<double> usable;
    double shortest = apart[0].ns;
    double longest = apart[0].ns;
    for (const Apart& a : apart) {
        members.push_back(a.member);
        shortest = std::min(shortest, a.ns);
        longest = std::max(longest, a.ns);
    }
    // The threads named were each judged by a different median, so the sentence quotes one common
    // figure instead: the median of all usable times, those standing apart included.
    for (double ns : threadNs)
        if (Usable(ns))
            usable.push_back(ns);
    // The texts are compared, not the values: two times that differ but print alike would
    // otherwise read as a range from a figure to itself.
    const std::string took = DurationText(shortest) == DurationText(longest)
                                 ? DurationText(shortest)
                                 : "from " + DurationText(shortest) + " to " + DurationText(longest);
    return ThreadList(members) + " took " + took + " for " + figure + ", each more than " +
           PercentText(kThreadTimeLimit) + " from the other threads' median (that of all " +
           std::to_string(usable.size()) + ": " + DurationText(MedianOf(usable)) + ")";
}

std::string StartSkewWarning(const std::string& figure, int threads, double skewNs,
                             double slowestNs)
{
    // The check on slowestNs comes before it is used as a divisor below. With a slowest thread of
    // 1000 ns, a skew of 40 ns passes silently and one of 60 ns is reported as 6%.
    if (!std::isfinite(skewNs) || !Usable(slowestNs) || skewNs <= kStartSkewLimit * slowestNs)
        return "";
    return figure + "'s " + std::to_string(threads) + " threads started up to " +
           DurationText(skewNs) + " apart, " + PercentText(skewNs / slowestNs) +
           " of the slowest thread's " + DurationText(slowestNs) + " (above " +
           PercentText(kStartSkewLimit) +
           "): its total counts them as running at once, which they did not throughout";
}

void SkewTally::Add(const std::string& name, double skewNs, double slowestNs)
{
    // Borrows the single-figure rule so that both warnings share one limit; the 2 only fills the
    // sentence, which is thrown away. Getting past here also means slowestNs is positive, which
    // the ratios below rely on.
    if (StartSkewWarning(name, 2, skewNs, slowestNs).empty())
        return;
    if (std::find(m_skewed.begin(), m_skewed.end(), name) == m_skewed.end())
        m_skewed.push_back(name);
    // The worst is chosen by share, not by nanoseconds: 30 ns of 300 (10%) outranks 60 ns of 1000
    // (6%). The first skewed run is taken without comparing, since the initial 0 / 0 is NaN and no
    // ratio would exceed it.
    if (m_worst.empty() || skewNs / slowestNs > m_worstSkewNs / m_worstSlowestNs) {
        m_worst = name;
        m_worstSkewNs = skewNs;
        m_worstSlowestNs = slowestNs;
    }
}

std::string SkewTally::Warning(const std::string& what, int threads, const std::string& kind,
                               size_t figures) const
{
    if (m_skewed.empty())
        return "";
    return "the " + (threads > 0 ? std::to_string(threads) + " " : std::string()) +
           "threads of " + what + " started more than " +
           PercentText(kStartSkewLimit) + " of the slowest thread's time apart at " +
           std::to_string(m_skewed.size()) + " of " + std::to_string(figures) + " " + kind +
           " (the most at " + m_worst + ": " + DurationText(m_worstSkewNs) + " apart, " +
           PercentText(m_worstSkewNs / m_worstSlowestNs) + " of " + DurationText(m_worstSlowestNs) +
           "): their totals count the threads as running at once, which they did not throughout";
}

std::string AggregateRateWarning(const std::string& figure, double aggregateRate,
                                 const std::vector<double>& threadRates)
{
    if (threadRates.size() < 2 || !std::isfinite(aggregateRate))
        return "";
    // A NaN would upset the ordering max_element depends on, so one bad rate silences the whole
    // check.
    for (double rate : threadRates)
        if (!std::isfinite(rate))
            return "";
    const size_t fastest =
        static_cast<size_t>(std::max_element(threadRates.begin(), threadRates.end()) - threadRates.begin());
    // A total equal to the fastest rate is accepted. Threads at 800 and 1000 MB/s with a total of
    // 900 give a warning that names thread 2.
    if (aggregateRate >= threadRates[fastest])
        return "";
    return figure + "'s aggregate rate of " + std::to_string(threadRates.size()) +
           " threads, " + SignificantText(aggregateRate, 4) + " MB/s, is below " +
           ThreadName(fastest) + "'s own " + SignificantText(threadRates[fastest], 4) +
           " MB/s: the threads did not run at the same time or held each other up";
}
