// tarvolen-bench: measures how true the program's figures are to the hardware and how fast
// its window work is, and prints the tables. It reports; it asserts nothing.
//
//   tarvolen-bench [--runs N] [--only fidelity,overhead,paint,startup,scan,default-scan,statistics,latency,loaded,metrics]
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/Sections.h"
#include "cli/CommandLine.h"

namespace {

// An empty list wants every section. Commas are put round both the list and the name so that only
// whole entries match: with default-scan given, the search for ",scan," finds nothing, because a
// hyphen stands before scan there.
bool Wanted(const std::string& only, const char* section)
{
    return only.empty() || ("," + only + ",").find(std::string(",") + section + ",") != std::string::npos;
}

void Print(const std::string& text)
{
    std::fputs(text.c_str(), stdout);
    std::fputs("\n", stdout);
    // Flushed after each section, so a finished table shows at once, even through a pipe, while
    // later sections still run.
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 5;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        // A number outside 5 to 1000, like an option without its value, fails its condition and
        // ends in the usage text with exit code 2.
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc && ParseWholeNumber(argv[i + 1], runs) &&
            runs >= 5 && runs <= 1000) {
            ++i;
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only = argv[++i];
        } else {
            std::fprintf(stderr, "usage: tarvolen-bench [--runs N (5 to 1000)] "
                                 "[--only fidelity,overhead,paint,startup,scan,default-scan,statistics,latency,loaded,metrics]\n");
            return 2;
        }
    }

    Print(MachineSection());
    if (Wanted(only, "fidelity"))
        Print(FidelitySection(runs));
    if (Wanted(only, "overhead"))
        Print(OverheadSection());
#ifdef TARVOLEN_BENCH_WINDOWS
    if (Wanted(only, "paint"))
        Print(PaintSection(20));
    if (Wanted(only, "startup"))
        Print(StartupSection(runs));
#else
    if (Wanted(only, "paint") || Wanted(only, "startup"))
        Print("3. and 4. (drawing, start-up) run in the Windows build (under Wine here).\n");
#endif
    // One call serves both names: --only scan passes false, --only default-scan passes true, and
    // without --only the flag is true as well.
    if (Wanted(only, "scan") || Wanted(only, "default-scan"))
        Print(ScanSection(runs, Wanted(only, "default-scan")));
    if (Wanted(only, "statistics"))
        Print(StatisticsSection(runs));
    if (Wanted(only, "latency"))
        Print(LatencySection(runs));
    if (Wanted(only, "loaded"))
        Print(LoadedSection(runs));
    if (Wanted(only, "metrics"))
        Print(MetricsSection(runs));
    return 0;
}
