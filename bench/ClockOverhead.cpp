// Overhead of the timed interval: what two clock readings around an empty kernel cost, on
// the program's clock and on the runner's recorded precise clock, in nanoseconds.
#include "bench/Sections.h"

#include <string>
#include <vector>

#include "bench/BenchTable.h"
#include "cli/runs/Report.h"
#include "engine/Clock.h"
#include "engine/Kernels.h"
#include "engine/MeasurementServices.h"

namespace {

const int kSamples = 20000;

// The precise clock read twice in a row: the floor under every figure below.
std::vector<double> BackToBack()
{
    std::vector<double> ns;
    for (int i = 0; i < kSamples; ++i) {
        const uint64_t a = ReadPreciseNs();
        const uint64_t b = ReadPreciseNs();
        ns.push_back(static_cast<double>(b - a));
    }
    return ns;
}

// The program's timed interval with an empty kernel, seen from outside: its bracket (both
// clocks at each end) and FillBlock of 0 bytes in it. Also counts the intervals
// that the program itself saw as longer than 0 ms.
std::vector<double> ProgramInterval(int& nonZero)
{
    std::vector<double> ns;
    char block[4];
    nonZero = 0;
    SystemServices services;
    for (int i = 0; i < kSamples; ++i) {
        const uint64_t a = ReadPreciseNs();
        const ClockReading start = services.BeginTimed();
        FillBlock(block, 0);
        const TimedInterval interval = services.EndTimed(start);
        const uint64_t b = ReadPreciseNs();
        ns.push_back(static_cast<double>(b - a));
        nonZero += interval.ElapsedMs() != 0;
    }
    return ns;
}

// The timed bracket's precise interval around the same empty kernel: what it adds to every
// elapsed_us the runner reports.
std::vector<double> RecordedInterval()
{
    std::vector<double> ns;
    ns.reserve(kSamples);
    char block[4];
    SystemServices services;
    for (int i = 0; i < kSamples; ++i) {
        const ClockReading start = services.BeginTimed();
        FillBlock(block, 0);
        ns.push_back(static_cast<double>(services.EndTimed(start).ElapsedNs()));
    }
    return ns;
}

}  // namespace

std::string OverheadSection()
{
    const std::vector<double> floor = BackToBack();
    int nonZero = 0;
    const std::vector<double> program = ProgramInterval(nonZero);
    const std::vector<double> recorded = RecordedInterval();
    const double floorNs = MedianOf(floor);

    BenchTable table({"interval around an empty kernel (FillBlock of 0 bytes)", "median ns",
                      "min ns", "max ns"});
    table.AddRow({"precise clock, two readings back to back (the floor)", Fixed(floorNs, 0),
                  Fixed(MinimumOf(floor), 0), Fixed(MaximumOf(floor), 0)});
    table.AddRow({"program's interval: the timed bracket around the kernel, less the floor",
                  Fixed(MedianOf(program) - floorNs, 0), Fixed(MinimumOf(program) - floorNs, 0),
                  Fixed(MaximumOf(program) - floorNs, 0)});
    table.AddRow({"runner's recorded precise interval (what elapsed_us adds)",
                  Fixed(MedianOf(recorded), 0), Fixed(MinimumOf(recorded), 0),
                  Fixed(MaximumOf(recorded), 0)});
    const PreciseClockInfo clock = DescribePreciseClock();
    return "2. Overhead of the timed interval (" + std::to_string(kSamples) + " samples each)\n\n" +
           table.Render() + "\nprecise clock: " + clock.name + ", resolution " +
           Fixed(clock.resolutionNs, 1) + " ns; the program saw " + std::to_string(nonZero) +
           " of its " + std::to_string(kSamples) + " empty intervals as 1 ms or more.\n";
}
