// Summary figures of the records.
#include "cli/runs/Report.h"

// Divides the stored megabytes by each stored interval on demand, so the rates keep the run order
// and nothing derived is kept in the record.
std::vector<double> MeasurementRecord::PreciseRates() const
{
    std::vector<double> precise;
    for (double us : elapsedUs)
        precise.push_back(PreciseRate(megabytes, us));
    return precise;
}

std::vector<double> MeasurementRecord::ThreadPreciseRates(size_t thread) const
{
    std::vector<double> precise;
    if (thread >= threadElapsedUs.size())
        return precise;
    // The record holds the megabytes of all threads together: 800 over 4 threads gives each 200.
    const double share = megabytes / static_cast<double>(threadElapsedUs.size());
    for (double us : threadElapsedUs[thread])
        precise.push_back(PreciseRate(share, us));
    return precise;
}
