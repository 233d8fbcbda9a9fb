// Fidelity and headroom: for every measurement the program makes, the rate it reports (whole
// milliseconds), the precise rate of the same kernel call, and what memset/memcpy reach on
// the same blocks, side by side in one run.
#include "bench/Sections.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchTable.h"
#include "bench/ReferenceServices.h"
#include "cli/runs/Report.h"
#include "cli/runs/TestRunner.h"
#include "engine/Clock.h"
#include "engine/program/MeasurementPlan.h"
#include "engine/program/ProgressSink.h"
#include "engine/program/ResultTable.h"

namespace {

// One group of measurements: a test with its sizes, as the program runs it, and the engine's
// plan of it (the repeats the reference needs, the megabytes of each measurement).
struct Group
{
    std::string label;
    CliOptions options;
    ReferenceKind kind;
    std::vector<std::string> rowNames;
    MeasurementPlan plan;
};

// Every run's figures of one measurement.
struct Samples
{
    std::vector<double> programRate;   // MB/s as the program stores it
    std::vector<double> elapsedMs;     // its whole milliseconds
    std::vector<double> preciseNs;     // the same call on the precise clock
    std::vector<double> referenceNs;   // memset / memcpy on the same blocks
};

CliOptions Sweep()
{
    CliOptions o;
    o.command = CliCommand::Sweep;
    return o;  // 16 to 64 MB in steps of 16
}

CliOptions Cache(int l1, int l2)
{
    CliOptions o;
    o.command = CliCommand::Cache;
    o.l1KB = l1;
    o.l2KB = l2;
    return o;
}

CliOptions Width()
{
    CliOptions o;
    o.command = CliCommand::Width;
    o.mmx = true;
    return o;
}

std::vector<Group> Groups(bool hasMmx)
{
    std::vector<Group> groups;
    groups.push_back({"sweep", Sweep(), ReferenceKind::Fill,
                      {"sweep 16 MB fill", "sweep 32 MB fill", "sweep 48 MB fill", "sweep 64 MB fill"}, {}});
    groups.push_back({"cache", Cache(16, 128), ReferenceKind::PingPong,
                      {"cache 16/128: L1 stage", "cache 16/128: L2 stage", "cache 16/128: main memory"}, {}});
    groups.push_back({"cache", Cache(32, 1023), ReferenceKind::PingPong,
                      {"cache 32/1023: L1 stage", "cache 32/1023: L2 stage", "cache 32/1023: main memory"}, {}});
    Group width = {"width", Width(), ReferenceKind::Copy,
                   {"width 8-bit", "width 16-bit", "width 32-bit", "width 64-bit MMX"}, {}};
    if (!hasMmx)
        width.rowNames.pop_back();
    groups.push_back(width);
    for (Group& group : groups)
        group.plan = PlanFor(group.options, hasMmx);
    return groups;
}

// The repeats (ping-pong) or passes (copy) of each measurement, as the reference repeats them.
std::vector<uint32_t> RepeatsOf(const MeasurementPlan& plan)
{
    std::vector<uint32_t> repeats;
    for (int i = 0; i < plan.count; ++i)
        repeats.push_back(plan.stages[i].repeats);
    return repeats;
}

// Runs the group 'runs' times; false if a run did not measure everything.
bool Measure(const Group& group, int runs, std::vector<Samples>& samples)
{
    const size_t rows = group.rowNames.size();
    samples.assign(rows, Samples());
    std::unique_ptr<TableStorage> storage(new TableStorage());
    // The console runner's services: blocks of 1 MB or more fresh in every run.
    SystemServices system(BlockSource::FreshFromOneMB);
    for (int run = 0; run < runs; ++run) {
        ReferenceServices reference(system, group.kind, RepeatsOf(group.plan));
        ResultTable table(storage->entries, storage->count);
        SilentProgress sink;
        const std::vector<MeasurementLog::Stage> stages =
            RunTestOnce(group.options, table, sink, reference);
        if (static_cast<size_t>(table.Count()) != rows || stages.size() != rows ||
            reference.ReferenceNs().size() != rows)
            return false;
        for (size_t i = 0; i < rows; ++i) {
            samples[i].programRate.push_back(table.Entry(static_cast<int>(i))->m_fRate);
            samples[i].elapsedMs.push_back(stages[i].interval.ElapsedMs());
            samples[i].preciseNs.push_back(static_cast<double>(stages[i].interval.ElapsedNs()));
            samples[i].referenceNs.push_back(static_cast<double>(reference.ReferenceNs()[i]));
        }
    }
    return true;
}

// program/precise for an interval of e ms can only be e/ceil(e) .. e/floor(e) once the
// program has rounded it to whole milliseconds (or the 0 ms rule's 100 s when floor is 0).
std::string WholeMsBound(double preciseMs)
{
    const double low = preciseMs / std::ceil(preciseMs);
    const double high = std::floor(preciseMs) >= 1 ? preciseMs / std::floor(preciseMs)
                                                    : preciseMs / 0.01;  // 0 ms: rate × 100
    return Fixed(low, 2) + " .. " + Fixed(high, 2);
}

}  // namespace

std::string FidelitySection(int runs)
{
    const bool hasMmx = SystemServices().HasMmx();
    BenchTable table({"measurement", "ms (program)", "precise ms", "program MB/s", "precise MB/s",
                      "best MB/s", "program/precise", "precise/best", "whole-ms bound", "verdict"});
    std::string notes;
    for (const Group& group : Groups(hasMmx)) {
        std::vector<Samples> samples;
        if (!Measure(group, runs, samples)) {
            notes += "  " + group.label + ": a run stopped early (allocation failed); left out\n";
            continue;
        }
        for (size_t i = 0; i < samples.size(); ++i) {
            const Samples& s = samples[i];
            const double megabytes = group.plan.stages[i].megabytes;
            std::vector<double> preciseRates, bestRates, ratios;
            for (size_t r = 0; r < s.preciseNs.size(); ++r) {
                // Microseconds as the runner's records hold them, so the rates are the cli's.
                preciseRates.push_back(PreciseRate(megabytes, s.preciseNs[r] / 1000.0));
                bestRates.push_back(PreciseRate(megabytes, s.referenceNs[r] / 1000.0));
                ratios.push_back(s.programRate[r] / preciseRates.back());
            }
            const double preciseMs = MedianOf(s.preciseNs) / 1e6;
            const double ratio = MedianOf(ratios);
            const double preciseRate = MedianOf(preciseRates);
            const double bestRate = MedianOf(bestRates);
            std::string verdict;
            if (preciseMs >= 20)
                verdict = ratio >= 0.95 && ratio <= 1.05 ? "within 0.95..1.05" : "OUTSIDE 0.95..1.05";
            else
                verdict = "under 20 ms: see bound";
            table.AddRow({group.rowNames[i], Fixed(MedianOf(s.elapsedMs), 0), Fixed(preciseMs, 3),
                          Fixed(MedianOf(s.programRate), 1), Fixed(preciseRate, 1),
                          Fixed(bestRate, 1), Fixed(ratio, 3), Fixed(preciseRate / bestRate, 3),
                          WholeMsBound(preciseMs), verdict});
        }
    }
    return "1. Fidelity and headroom (medians of " + std::to_string(runs) + " runs)\n\n" +
           table.Render() + notes +
           "\nprogram: the rate the program stores (whole milliseconds); precise: the same kernel\n"
           "call on the high-resolution clock; best: memset (sweep) or memcpy (copies) moving\n"
           "the same bytes through the same blocks right after the program's call (the sweep's\n"
           "own fill also pays for first-touch page faults, the reference does not).\n"
           "program/precise is the median of the per-run ratios; whole-ms bound is the range\n"
           "that rounding the precise time to whole milliseconds allows for that ratio.\n";
}
