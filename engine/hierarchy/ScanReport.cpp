// The per-run figures of a scan point.
#include "engine/hierarchy/ScanReport.h"

#include <limits>

#include "engine/statistics/MiBPerSecond.h"
#include "engine/statistics/SampleSummary.h"

// Turns the raw counts and nanoseconds of a scan point into per-run rates and latencies, and those
// into medians. Nothing is cached, so each call works from the vectors as they stand. Counts and
// times are paired by run index, and a loop stops at the shorter of the two. Both rate methods get
// their bytes from PointBytes, while a latency without a value is NaN.
double ScanCopyMegabytes(uint32_t sizeKB, uint64_t repeats)
{
    return static_cast<double>(repeats) * 4.0 * static_cast<double>(sizeKB) / 1024.0;
}

namespace {

// The bytes of 'repeats' at the point: the table kernel's, or the ping-pong's.
double PointBytes(const ScanPoint& point, uint64_t repeats)
{
    if (point.kernelBytesPerRepeat > 0)
        return static_cast<double>(repeats) * point.kernelBytesPerRepeat;
    // Undoes the division to megabytes, so both branches return bytes: 256 KB and 10 repeats are
    // 10 MB, or 10485760 bytes.
    return ScanCopyMegabytes(point.sizeKB, repeats) * 1024.0 * 1024.0;
}

}  // namespace

std::vector<double> ScanPoint::CopyRates() const
{
    // Repeats are counted per thread, so the total needs this factor; with one thread threadCopyNs
    // is empty and the factor must be 1, not 0.
    const double threads = threadCopyNs.empty() ? 1.0 : static_cast<double>(threadCopyNs.size());
    std::vector<double> rates;
    for (size_t i = 0; i < copyRepeats.size() && i < copyNs.size(); ++i)
        rates.push_back(MiBPerSecond(threads * PointBytes(*this, copyRepeats[i]),
                                     static_cast<double>(copyNs[i])));
    return rates;
}

std::vector<double> ScanPoint::ThreadCopyRates(size_t thread) const
{
    std::vector<double> rates;
    // Keeps the index below from running past the end.
    if (thread >= threadCopyNs.size())
        return rates;
    const std::vector<uint64_t>& ns = threadCopyNs[thread];
    for (size_t i = 0; i < copyRepeats.size() && i < ns.size(); ++i)
        rates.push_back(MiBPerSecond(PointBytes(*this, copyRepeats[i]), static_cast<double>(ns[i])));
    return rates;
}

std::vector<double> ScanPoint::Latencies() const
{
    std::vector<double> latencies;
    // A run without loads still adds an entry, so positions keep matching run numbers.
    for (size_t i = 0; i < loads.size() && i < chaseNs.size(); ++i)
        latencies.push_back(loads[i] == 0 ? std::numeric_limits<double>::quiet_NaN()
                                          : static_cast<double>(chaseNs[i]) /
                                                static_cast<double>(loads[i]));
    return latencies;
}

std::vector<double> ScanPoint::HugeLatencies() const
{
    std::vector<double> latencies;
    for (size_t i = 0; i < hugeLoads.size() && i < hugeChaseNs.size(); ++i)
        latencies.push_back(hugeLoads[i] == 0 ? std::numeric_limits<double>::quiet_NaN()
                                              : static_cast<double>(hugeChaseNs[i]) /
                                                    static_cast<double>(hugeLoads[i]));
    return latencies;
}

double ScanPoint::HugeLatencyMedian() const
{
    return hugeLoads.empty() ? std::numeric_limits<double>::quiet_NaN() : MedianOf(HugeLatencies());
}

double ScanPoint::TlbNs() const
{
    // A difference of medians, not a median of per-run differences: 9 ns against 6 ns gives 3 ns,
    // and noise can make it negative.
    return LatencyMedian() - HugeLatencyMedian();  // NaN when either is
}

double ScanPoint::CopyMedian() const
{
    return MedianOf(CopyRates());
}

double ScanPoint::LatencyMedian() const
{
    return loads.empty() ? std::numeric_limits<double>::quiet_NaN() : MedianOf(Latencies());
}
