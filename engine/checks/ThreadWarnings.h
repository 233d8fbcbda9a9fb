// Warnings for a measurement made by several threads at once: a thread that ran much longer
// or shorter than the others, and an aggregate rate below what one thread did alone.
#pragma once

#include <string>
#include <vector>

const double kThreadTimeLimit = 0.20;

// 'threadNs' holds each thread's own time for the measurement named 'figure' ("the L1
// stage"), thread 1 first. One sentence for each thread whose time differs from the median of
// the other threads' times by more than kThreadTimeLimit of that median, naming the thread,
// its time and the median. Times that are not positive numbers are neither judged nor
// counted in a median. Nothing with fewer than two threads.
std::vector<std::string> ThreadTimeWarnings(const std::string& figure,
                                            const std::vector<double>& threadNs);

// One sentence when the aggregate rate of the threads together is below the fastest thread's
// own rate ('threadRates', thread 1 first, MB/s), naming that thread; "" otherwise, and when
// a rate is not a number.
std::string AggregateRateWarning(const std::string& figure, double aggregateRate,
                                 const std::vector<double>& threadRates);
