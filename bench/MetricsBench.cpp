// What --textfile adds to a run: the record's OpenMetrics text made and written through the
// one output-file writer (a temporary file, flushed, renamed), against its 10 ms budget; and
// the JSON Lines of the same record. It reports; it asserts nothing.
#include "bench/Sections.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchTable.h"
#include "cli/OutputFile.h"
#include "engine/statistics/SampleSummary.h"
#include "report/JsonLinesWriter.h"
#include "report/OpenMetricsWriter.h"
#include "report/ReportFields.h"

namespace {

// Builds synthetic result records of two sizes and times three steps on each: rendering the
// metrics text, writing it to a file and rendering the JSON Lines. The section function drives it
// all: in each round the text just rendered is what gets written, so the order of those two steps
// matters. Per-step times collect in vectors whose medians become one table row per record size.
template <typename Work>
double Milliseconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A record the size of a large run: 'figures' rates over kernels and sizes, 'runs' runs each.
ResultRecord LargeRecord(int figures, int runs)
{
    ResultRecord record;
    record.test = "bandwidth";
    record.runs = runs;
    record.parameters.Add("threads", ReportValue::Whole(16));
    record.machine = ReportValue::Object()
                         .Add(field::kCpuModel, ReportValue::Text("Bench CPU"))
                         .Add(field::kProgramVersion, ReportValue::Text("1"))
                         .Add(field::kStartedUtc, ReportValue::Text("2027-01-04T07:00:00Z"));
    for (int f = 0; f < figures; ++f) {
        // Name, kernel and size together are unique to each figure: f = 35 gives "bus_rate",
        // "kernel-2" and 16 << 1 = 32 KB. Sizes run from 16 to 2048 KB, each shared by an even and
        // an odd figure that differ in name.
        ResultFigure figure;
        figure.name = f % 2 ? "bus_rate" : "rate";
        figure.labels = {FigureLabel::Text("kernel", "kernel-" + std::to_string(f / 16)),
                         FigureLabel::Whole("size_kb", 16 << (f % 16 / 2))};
        for (int r = 0; r < runs; ++r)
            figure.runs.push_back(10000.0 + f + r * 0.25);
        record.figures.push_back(figure);
    }
    return record;
}

}  // namespace

std::string MetricsSection(int runs)
{
    // The clock count makes the folder name differ from one run to the next.
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("tarvolen-bench-metrics-" + std::to_string(stamp));
    std::error_code ignored;
    std::filesystem::create_directory(folder, ignored);
    const std::string path = (folder / "tarvolen_bandwidth.prom").string();

    BenchTable table({"record", "its text KiB", "made ms", "written ms", "together ms",
                      "JSON Lines made ms", "budget"});
    for (const int figures : {200, 2000}) {
        const ResultRecord record = LargeRecord(figures, 10);
        std::vector<double> madeMs, writtenMs, togetherMs, linesMs;
        std::string text;
        bool written = true;
        for (int round = 0; round < runs; ++round) {
            madeMs.push_back(Milliseconds([&] { text = RenderOpenMetrics(record); }));
            // The write stands before the && so that it is still carried out and timed after an
            // earlier failure, while one failure keeps the flag false for the whole row.
            writtenMs.push_back(Milliseconds([&] { written = WriteWholeFile(path, text) && written; }));
            // Summed per round, since a median of sums is not the sum of medians: 1, 2, 9 and 9,
            // 1, 2 give 10, not 4.
            togetherMs.push_back(madeMs.back() + writtenMs.back());
            linesMs.push_back(Milliseconds([&] { RenderJsonLines(record); }));
        }
        const double ms = MedianOf(togetherMs);
        // A failed write outranks the timing in the verdict, and exactly 10 ms counts as over.
        table.AddRow({std::to_string(figures) + " figures of 10 runs", Fixed(text.size() / 1024.0, 0),
                      Fixed(MedianOf(madeMs), 2), Fixed(MedianOf(writtenMs), 2), Fixed(ms, 2),
                      Fixed(MedianOf(linesMs), 2),
                      !written ? "NOT WRITTEN" : ms < 10 ? "under 10 ms" : "OVER 10 ms"});
    }
    std::filesystem::remove_all(folder, ignored);
    return "9. What --textfile adds to a run (medians of " + std::to_string(runs) +
           " rounds; writing is a temporary file flushed to the disk and renamed, so it weighs\n"
           "what the disk's flush does)\n\n" + table.Render();
}
