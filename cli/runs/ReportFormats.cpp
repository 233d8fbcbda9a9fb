// Text, CSV and JSON renderings of a test report.
#include "cli/runs/ReportFormats.h"

#include "cli/text/CsvText.h"
#include "cli/text/JsonText.h"
#include "cli/text/NumberText.h"

namespace {

const int kRateDecimals = 6;     // as the program's "%f"
const int kPreciseDecimals = 3;  // microseconds to the nanosecond

// The per-run numbers of one record, widened for printing.
struct RunFigures
{
    std::vector<double> rates;
    std::vector<double> ms;
    std::vector<double> us;
    std::vector<double> precise;

    explicit RunFigures(const MeasurementRecord& record)
        : rates(Widened(record.rates)), ms(Widened(record.elapsedMs)), us(record.elapsedUs),
          precise(record.PreciseRates())
    {
    }
};

std::string JoinFixed(const std::vector<double>& values, int decimals, const char* separator)
{
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += separator;
        out += FixedText(values[i], decimals, "-");
    }
    return out;
}

std::string SummaryText(const std::vector<double>& values, int decimals)
{
    return FixedText(MinimumOf(values), decimals, "-") + " / " +
           FixedText(MedianOf(values), decimals, "-") + " / " +
           FixedText(MaximumOf(values), decimals, "-");
}

// With several threads: each thread's median precise rate, "t1 / t2 / ...".
std::string ThreadMediansText(const MeasurementRecord& record)
{
    std::string out;
    for (size_t t = 0; t < record.threadElapsedUs.size(); ++t)
        out += (t > 0 ? " / " : "") + FixedText(MedianOf(record.ThreadPreciseRates(t)),
                                                kPreciseDecimals, "-");
    return out;
}

// [[thread 1's figure of every run], [thread 2's], ...]
template <typename Figures>
std::string JsonPerThread(size_t threads, Figures figuresOf, int decimals)
{
    std::vector<std::vector<double>> lists;
    for (size_t t = 0; t < threads; ++t)
        lists.push_back(figuresOf(t));
    return JsonNumberArrays(lists, decimals);
}

std::string JsonThreadFields(const MeasurementRecord& record)
{
    const size_t threads = record.threadRates.size();
    if (threads == 0)
        return "";
    return ",\n      \"thread_rates\": " +
           JsonPerThread(threads, [&](size_t t) { return Widened(record.threadRates[t]); },
                         kRateDecimals) +
           ",\n      \"thread_precise_rates\": " +
           JsonPerThread(threads, [&](size_t t) { return record.ThreadPreciseRates(t); },
                         kPreciseDecimals);
}

}  // namespace

std::string RenderText(const TestReport& report)
{
    std::string out = "test: " + report.test;
    std::string parameters;
    for (const auto& parameter : report.parameters)
        parameters += (parameters.empty() ? "" : ", ") + parameter.first + " " + parameter.second;
    if (!parameters.empty())
        out += " (" + parameters + ")";
    out += ", " + std::to_string(report.runs) + (report.runs == 1 ? " run\n" : " runs\n");

    for (size_t i = 0; i < report.measurements.size(); ++i) {
        const MeasurementRecord& record = report.measurements[i];
        const RunFigures figures(record);
        out += "\n" + std::to_string(i + 1) + ". " + record.caption + "\n";
        out += "   " + record.rateText + "\n";
        out += "   rates (MB/s):               " + JoinFixed(figures.rates, kRateDecimals, "  ") + "\n";
        out += "   min / median / max:         " + SummaryText(figures.rates, kRateDecimals) + "\n";
        out += "   elapsed (ms):               " + JoinFixed(figures.ms, 0, "  ") + "\n";
        out += "   elapsed (us):               " + JoinFixed(figures.us, kPreciseDecimals, "  ") + "\n";
        out += "   precise rates (MB/s):       " + JoinFixed(figures.precise, kPreciseDecimals, "  ") + "\n";
        out += "   precise min / median / max: " + SummaryText(figures.precise, kPreciseDecimals) + "\n";
        if (!record.threadElapsedUs.empty())
            out += "   each thread, precise median: " + ThreadMediansText(record) + "\n";
    }
    return out;
}

std::string RenderCsv(const TestReport& report)
{
    std::string out = "test,index,caption,rate_text,megabytes";
    AppendNumberedColumns(out, "rate", report.runs);
    out += ",min,median,max";
    AppendNumberedColumns(out, "elapsed_ms", report.runs);
    AppendNumberedColumns(out, "elapsed_us", report.runs);
    AppendNumberedColumns(out, "precise_rate", report.runs);
    out += ",precise_min,precise_median,precise_max\n";

    for (size_t i = 0; i < report.measurements.size(); ++i) {
        const MeasurementRecord& record = report.measurements[i];
        const RunFigures figures(record);
        std::string line = CsvField(report.test) + "," + std::to_string(i + 1) + "," +
                           CsvField(record.caption) + "," + CsvField(record.rateText) + "," +
                           CsvNumber(record.megabytes, kRateDecimals);
        AppendCsvNumbers(line, figures.rates, kRateDecimals);
        line += "," + CsvNumber(MinimumOf(figures.rates), kRateDecimals) + "," +
                CsvNumber(MedianOf(figures.rates), kRateDecimals) + "," +
                CsvNumber(MaximumOf(figures.rates), kRateDecimals);
        AppendCsvNumbers(line, figures.ms, 0);
        AppendCsvNumbers(line, figures.us, kPreciseDecimals);
        AppendCsvNumbers(line, figures.precise, kPreciseDecimals);
        line += "," + CsvNumber(MinimumOf(figures.precise), kPreciseDecimals) + "," +
                CsvNumber(MedianOf(figures.precise), kPreciseDecimals) + "," +
                CsvNumber(MaximumOf(figures.precise), kPreciseDecimals);
        out += line + "\n";
    }
    return out;
}

std::string RenderJson(const TestReport& report)
{
    std::string out = "{\n";
    out += "  \"test\": " + JsonString(report.test) + ",\n";
    out += "  \"parameters\": {";
    for (size_t i = 0; i < report.parameters.size(); ++i)
        out += (i > 0 ? ", " : "") + JsonString(report.parameters[i].first) + ": " +
               report.parameters[i].second;
    out += "},\n";
    out += "  \"runs\": " + std::to_string(report.runs) + ",\n";
    out += "  \"measurements\": [";
    for (size_t i = 0; i < report.measurements.size(); ++i) {
        const MeasurementRecord& record = report.measurements[i];
        const RunFigures figures(record);
        out += i > 0 ? ",\n" : "\n";
        out += "    {\n";
        out += "      \"caption\": " + JsonString(record.caption) + ",\n";
        out += "      \"rate_text\": " + JsonString(record.rateText) + ",\n";
        out += "      \"megabytes\": " + JsonNumber(record.megabytes, kRateDecimals) + ",\n";
        out += "      \"rates\": " + JsonNumberArray(figures.rates, kRateDecimals) + ",\n";
        out += "      \"min\": " + JsonNumber(MinimumOf(figures.rates), kRateDecimals) + ",\n";
        out += "      \"median\": " + JsonNumber(MedianOf(figures.rates), kRateDecimals) + ",\n";
        out += "      \"max\": " + JsonNumber(MaximumOf(figures.rates), kRateDecimals) + ",\n";
        out += "      \"elapsed_ms\": " + JsonNumberArray(figures.ms, 0) + ",\n";
        out += "      \"elapsed_us\": " + JsonNumberArray(figures.us, kPreciseDecimals) + ",\n";
        out += "      \"precise_rates\": " + JsonNumberArray(figures.precise, kPreciseDecimals) + ",\n";
        out += "      \"precise_min\": " + JsonNumber(MinimumOf(figures.precise), kPreciseDecimals) + ",\n";
        out += "      \"precise_median\": " + JsonNumber(MedianOf(figures.precise), kPreciseDecimals) + ",\n";
        out += "      \"precise_max\": " + JsonNumber(MaximumOf(figures.precise), kPreciseDecimals) +
               JsonThreadFields(record) + "\n";
        out += "    }";
    }
    out += report.measurements.empty() ? "],\n" : "\n  ],\n";
    out += "  \"warnings\": " + JsonStringArray(report.warnings) + "\n}\n";
    return out;
}

std::string RenderReport(const TestReport& report, CliFormat format)
{
    switch (format) {
    case CliFormat::Csv:  return RenderCsv(report);
    case CliFormat::Json: return RenderJson(report);
    default:              return RenderText(report);
    }
}
