// The benchmark's sections; each returns its part of the report as text.
#pragma once

#include <string>

// 1. The program's rate, the precise rate of the same call and memset/memcpy on the same
// blocks, for every measurement; medians of 'runs' runs.
std::string FidelitySection(int runs);

// 2. What the timed interval itself costs, in nanoseconds.
std::string OverheadSection();

#ifdef TARVOLEN_BENCH_WINDOWS
// 3. The chart with 100 bars and 1001 labels painted into a memory device context.
std::string PaintSection(int paints);

// 4. From process start to the first painted title screen, beside Wine's (or Windows') own
// start of a program that does nothing.
std::string StartupSection(int runs);
#endif

// 5. The scan's copy bandwidth and latency beside independent references at a few sizes;
// medians of 'runs' runs. With defaultScan, also the time of the default scan.
std::string ScanSection(int runs, bool defaultScan);

// One thread against two at the cache test's L1 stage and the scan's 16 KB copy; medians of
// 'runs' runs (part of section 5).
std::string ThreadsTable(int runs);

// 6. The median ratio's bootstrap for two samples of 1000 runs beside a textbook bootstrap,
// and a group of 100 reports; medians of 'runs' rounds.
std::string StatisticsSection(int runs);
// 7. The latency building blocks: a chain in huge pages beside an independent chase at a few
// sizes, small against huge pages in main memory, 1 to 64 chains, and core to core; medians
// of 'runs' interleaved runs.
std::string LatencySection(int runs);

// 8. Latency under load at no load beside the scan, the load's bandwidth beside its kernel
// alone, and the core-to-core matrix's two directions; medians of 'runs' interleaved runs.
std::string LoadedSection(int runs);

// 9. What --textfile adds to a run: the OpenMetrics text of a large record made and written
// whole, and its JSON Lines; medians of 'runs' rounds.
std::string MetricsSection(int runs);

// The machine: processor, caches, operating system (and Wine's version under Wine).
std::string MachineSection();
