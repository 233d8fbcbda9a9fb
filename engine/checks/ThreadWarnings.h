// Warnings for a measurement made by several threads at once: threads that ran much longer
// or shorter than the others, threads that started apart, and a total below what one thread
// did alone. At most one sentence of each kind per figure, however many threads there are.
#pragma once

#include <string>
#include <vector>

const double kThreadTimeLimit = 0.20;
// A total counts the threads as moving their bytes at once over the slowest one's interval;
// starts further apart than this share of it make that untrue.
const double kStartSkewLimit = 0.05;

// 'threadNs' holds each thread's own time for the measurement named 'figure' ("the L1
// stage"), thread 1 first. A thread stands apart when its time differs from the median of
// the other threads' times by more than kThreadTimeLimit of that median. One sentence naming
// every thread that does, "" when none does. Times that are not positive numbers are neither
// judged nor counted in a median. Nothing with fewer than two threads.
std::string ThreadTimeWarning(const std::string& figure, const std::vector<double>& threadNs);

// One sentence when the latest start lay more than kStartSkewLimit of the slowest thread's
// own interval after the earliest ('skewNs', 'slowestNs'); "" otherwise, and when either is
// not a number or the interval is not positive.
std::string StartSkewWarning(const std::string& figure, int threads, double skewNs,
                             double slowestNs);

// Counts, over the many figures of one command (the scan's sizes, bandwidth's rows), the
// measurements whose starts lay more than kStartSkewLimit of the slowest thread's interval
// apart, for one sentence in all rather than one a figure.
class SkewTally
{
public:
    // One run of the figure called 'name' ("64 KB"); a figure counts once however many of
    // its runs were skewed.
    void Add(const std::string& name, double skewNs, double slowestNs);
    // "" when no figure was skewed; else one sentence on the 'threads' (0: left unsaid) of
    // 'what' ("the copy"): how many of 'figures' 'kind' ("sizes") were, and the worst of them.
    std::string Warning(const std::string& what, int threads, const std::string& kind,
                        size_t figures) const;

private:
    std::vector<std::string> m_skewed;
    std::string m_worst;
    double m_worstSkewNs = 0;
    double m_worstSlowestNs = 0;
};

// One sentence when the total rate of the threads together is below the fastest thread's
// own rate ('threadRates', thread 1 first, MB/s), naming that thread; "" otherwise, and when
// a rate is not a number.
std::string AggregateRateWarning(const std::string& figure, double aggregateRate,
                                 const std::vector<double>& threadRates);

// "thread 3", "threads 1-4, 7 and 9" (three or more in a row as a range): members from 0,
// ascending, at least one.
std::string ThreadList(const std::vector<size_t>& members);
