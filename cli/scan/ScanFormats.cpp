// Text, CSV and JSON renderings of a scan.
#include "cli/scan/ScanFormats.h"

#include "cli/runs/Report.h"
#include "cli/text/CsvText.h"
#include "cli/text/JsonText.h"
#include "cli/text/NumberText.h"

namespace {

const int kDecimals = 3;

template <typename Number>
std::vector<double> AsDoubles(const std::vector<Number>& values, double scale)
{
    std::vector<double> out;
    for (Number value : values)
        out.push_back(static_cast<double>(value) * scale);
    return out;
}

std::string ParameterText(const ScanReport& report)
{
    return "from_kb " + std::to_string(report.fromKB) + ", to_kb " + std::to_string(report.toKB) +
           ", steps_per_doubling " + std::to_string(report.stepsPerDoubling) + ", threads " +
           std::to_string(report.threads);
}

std::string Padded(const std::string& text, size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string KbOrNone(uint32_t kb)
{
    return kb == 0 ? std::string("none") : std::to_string(kb) + " KB";
}


// With several threads: each thread's median copy rate and its rate of every run.
std::string ThreadFields(const ScanPoint& point)
{
    if (point.threadCopyNs.empty())
        return "";
    std::vector<double> medians;
    std::vector<std::vector<double>> runs;
    for (size_t t = 0; t < point.threadCopyNs.size(); ++t) {
        runs.push_back(point.ThreadCopyRates(t));
        medians.push_back(MedianOf(runs.back()));
    }
    return ",\n     \"thread_copy_mb_s\": " + JsonNumberArray(medians, kDecimals) +
           ", \"thread_copy_mb_s_runs\": " + JsonNumberArrays(runs, kDecimals);
}

}  // namespace

std::string RenderScanText(const ScanReport& report)
{
    std::string out = "test: scan (" + ParameterText(report) + "), " + std::to_string(report.runs) +
                      (report.runs == 1 ? " run\n" : " runs (medians)\n");
    out += "\n   size (KB)    copy (MB/s)   latency (ns)\n";
    for (const ScanPoint& point : report.points)
        out += Padded(std::to_string(point.sizeKB), 12) +
               Padded(FixedText(point.CopyMedian(), kDecimals, "-"), 15) +
               Padded(FixedText(point.LatencyMedian(), kDecimals, "-"), 15) + "\n";

    out += "\nlevels (from the latency curve";
    out += report.reportedSource.empty() ? "; the processor reports no sizes)"
                                         : "; reported: " + report.reportedSource + ")";
    out += report.levels.empty() ? ": none seen\n" : ":\n";
    for (const ScanLevel& level : report.levels)
        out += "  L" + std::to_string(level.level) + ": measured " +
               std::to_string(level.measuredKB) + " KB, reported " + KbOrNone(level.reportedKB) +
               ", latency " + FixedText(level.latencyNs, kDecimals, "-") + " ns, copy " +
               FixedText(level.copyMBs, kDecimals, "-") + " MB/s\n";
    return out;
}

std::string RenderScanCsv(const ScanReport& report)
{
    std::string out = "size_kb,copy_mb_s,latency_ns";
    AppendNumberedColumns(out, "copy_mb_s", report.runs);
    AppendNumberedColumns(out, "latency_ns", report.runs);
    out += "\n";
    for (const ScanPoint& point : report.points) {
        std::string line = std::to_string(point.sizeKB) + "," +
                           FixedText(point.CopyMedian(), kDecimals, "") + "," +
                           FixedText(point.LatencyMedian(), kDecimals, "");
        AppendCsvNumbers(line, point.CopyRates(), kDecimals);
        AppendCsvNumbers(line, point.Latencies(), kDecimals);
        out += line + "\n";
    }
    return out;
}

std::string RenderScanJson(const ScanReport& report)
{
    std::string out = "{\n";
    out += "  \"test\": \"scan\",\n";
    out += "  \"parameters\": {\"from_kb\": " + std::to_string(report.fromKB) +
           ", \"to_kb\": " + std::to_string(report.toKB) + ", \"steps_per_doubling\": " +
           std::to_string(report.stepsPerDoubling) + ", \"threads\": " +
           std::to_string(report.threads) + "},\n";
    out += "  \"runs\": " + std::to_string(report.runs) + ",\n";
    out += "  \"points\": [";
    for (size_t i = 0; i < report.points.size(); ++i) {
        const ScanPoint& p = report.points[i];
        out += i > 0 ? ",\n" : "\n";
        out += "    {\"size_kb\": " + std::to_string(p.sizeKB) +
               ", \"copy_mb_s\": " + JsonNumber(p.CopyMedian(), kDecimals) +
               ", \"latency_ns\": " + JsonNumber(p.LatencyMedian(), kDecimals) +
               ",\n     \"copy_mb_s_runs\": " + JsonNumberArray(p.CopyRates(), kDecimals) +
               ", \"latency_ns_runs\": " + JsonNumberArray(p.Latencies(), kDecimals) +
               ",\n     \"copy_repeats\": " + JsonNumberArray(Widened(p.copyRepeats), 0) +
               ", \"copy_us\": " + JsonNumberArray(AsDoubles(p.copyNs, 1e-3), kDecimals) +
               ", \"loads\": " + JsonNumberArray(Widened(p.loads), 0) +
               ", \"latency_us\": " + JsonNumberArray(AsDoubles(p.chaseNs, 1e-3), kDecimals) +
               ThreadFields(p) + "}";
    }
    out += report.points.empty() ? "],\n" : "\n  ],\n";
    out += "  \"levels\": [";
    for (size_t i = 0; i < report.levels.size(); ++i) {
        const ScanLevel& level = report.levels[i];
        out += i > 0 ? ",\n" : "\n";
        out += "    {\"level\": " + std::to_string(level.level) +
               ", \"measured_kb\": " + std::to_string(level.measuredKB) + ", \"reported_kb\": " +
               (level.reportedKB == 0 ? std::string("null") : std::to_string(level.reportedKB)) +
               ", \"latency_ns\": " + JsonNumber(level.latencyNs, kDecimals) +
               ", \"copy_mb_s\": " + JsonNumber(level.copyMBs, kDecimals) + "}";
    }
    out += report.levels.empty() ? "],\n" : "\n  ],\n";
    out += "  \"reported_source\": " + JsonString(report.reportedSource) + ",\n";
    out += "  \"warnings\": " + JsonStringArray(report.warnings) + "\n}\n";
    return out;
}

std::string RenderScanReport(const ScanReport& report, CliFormat format)
{
    switch (format) {
    case CliFormat::Csv:  return RenderScanCsv(report);
    case CliFormat::Json: return RenderScanJson(report);
    default:              return RenderScanText(report);
    }
}
