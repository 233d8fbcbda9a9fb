// Text, CSV and JSON renderings of a test report, built as report values.
#include "cli/runs/ReportFormats.h"

#include <cmath>
#include <cstdlib>

#include "cli/runs/RunChecks.h"
#include "cli/threads/ThreadPlacement.h"
#include "engine/checks/CheckText.h"

#include "report/CsvWriter.h"
#include "report/JsonWriter.h"
#include "report/ReportFields.h"
#include "report/TextWriter.h"
#include "engine/statistics/SampleSummary.h"

namespace {

using Layout = ReportValue::Layout;

const int kRateDecimals = 6;     // as the program's "%f"
const int kPreciseDecimals = 3;  // microseconds to the nanosecond
const int kCvDecimals = 6;       // a share: 0.012345 is 1.2345%
// Twenty characters is the length of "precise rate (MB/s):". RenderText adds 3 for the indent it
// puts before each label, so a longer label there needs this width raised with it.
const size_t kTextLabelWidth = 20;  // the longest label of a measurement's block

// The per-run numbers of one record, widened for printing.
struct RunFigures
{
    // Each list holds one value per run in run order, so the same index in rates, ms, us and
    // precise means the same run.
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

// [[thread 1's figure of every run], [thread 2's], ...]
template <typename Figures>
ReportValue PerThread(size_t threads, Figures figuresOf, int decimals)
{
    // The outer index is the thread and the inner one the run: two threads over three runs give
    // two lists of three figures. figuresOf is called once per thread, with t counted from 0.
    std::vector<std::vector<double>> lists;
    for (size_t t = 0; t < threads; ++t)
        lists.push_back(figuresOf(t));
    return ReportValue::NumberLists(lists, decimals);
}

// Builds the one object that both the JSON detail and the CSV rows are made from. The order of the
// Add calls is part of the CSV format: RenderCsv writes its header by hand and then spreads these
// members by position, so a member added, moved or removed here needs the same change there, or
// the cells slide under the wrong names.
ReportValue MeasurementValue(const MeasurementRecord& record)
{
    const RunFigures figures(record);
    ReportValue m = ReportValue::Object(Layout::Lines);
    m.Add(field::kCaption, ReportValue::Text(record.caption))
        .Add(field::kRateText, ReportValue::Text(record.rateText))
        .Add(field::kMegabytes, ReportValue::Number(record.megabytes, kRateDecimals))
        .Add(field::kRates, ReportValue::Numbers(figures.rates, kRateDecimals))
        .Add(field::kMin, ReportValue::Number(MinimumOf(figures.rates), kRateDecimals))
        .Add(field::kMedian, ReportValue::Number(MedianOf(figures.rates), kRateDecimals))
        .Add(field::kMax, ReportValue::Number(MaximumOf(figures.rates), kRateDecimals))
        .Add(field::kP10, ReportValue::Number(Summarize(figures.rates).p10, kRateDecimals))
        .Add(field::kP90, ReportValue::Number(Summarize(figures.rates).p90, kRateDecimals))
        .Add(field::kCv, ReportValue::Number(Summarize(figures.rates).cv, kCvDecimals))
        .Add(field::kElapsedMs, ReportValue::Numbers(figures.ms, 0))
        .Add(field::kElapsedUs, ReportValue::Numbers(figures.us, kPreciseDecimals))
        .Add(field::kPreciseRates, ReportValue::Numbers(figures.precise, kPreciseDecimals))
        .Add(field::kPreciseMin, ReportValue::Number(MinimumOf(figures.precise), kPreciseDecimals))
        .Add(field::kPreciseMedian, ReportValue::Number(MedianOf(figures.precise), kPreciseDecimals))
        .Add(field::kPreciseMax, ReportValue::Number(MaximumOf(figures.precise), kPreciseDecimals))
        .Add(field::kPreciseP10, ReportValue::Number(Summarize(figures.precise).p10, kPreciseDecimals))
        .Add(field::kPreciseP90, ReportValue::Number(Summarize(figures.precise).p90, kPreciseDecimals))
        .Add(field::kPreciseCv, ReportValue::Number(Summarize(figures.precise).cv, kCvDecimals));
    // RunTest gives a record its per-thread lists only when several threads run, so with one
    // thread these four members are absent rather than empty.
    const size_t threads = record.threadRates.size();
    if (threads > 0) {
        m.Add(field::kThreadRates,
              PerThread(threads, [&](size_t t) { return Widened(record.threadRates[t]); },
                        kRateDecimals));
        m.Add(field::kThreadPreciseRates,
              PerThread(threads, [&](size_t t) { return record.ThreadPreciseRates(t); },
                        kPreciseDecimals));
        // Span and skew come last because their CSV columns are the last ones of the header. The
        // two per-thread lists before them have no column, and RenderCsv skips them.
        m.Add(field::kSpanUs, ReportValue::Numbers(record.spanUs, kPreciseDecimals));
        m.Add(field::kStartSkewUs, ReportValue::Numbers(record.startSkewUs, kPreciseDecimals));
    }
    return m;
}

// The test's own parts of the report, in their order: placement (with several threads),
// measurements.
ReportValue ReportDetail(const TestReport& report)
{
    ReportValue measurements = ReportValue::Array(Layout::Lines);
    for (const MeasurementRecord& record : report.measurements)
        measurements.Add(MeasurementValue(record));
    ReportValue value = ReportValue::Object();
    // Without a processor list the placement member is left out, so a reader of the JSON has to
    // allow for its absence.
    if (!report.threadProcessors.empty())
        value.Add(field::kPlacement, PlacementValue(report.placement, report.threadProcessors));
    return value.Add(field::kMeasurements, measurements);
}

// A whole-number parameter, or -1 when the report has none of that name.
int64_t WholeParameter(const TestReport& report, const char* name)
{
    // The kind is checked as well as the name, because a parameter such as the MMX switch is
    // stored as a Bool and holds no whole number. The -1 returned for a missing one fails the
    // range test in MeasurementName.
    for (const auto& parameter : report.parameters.members)
        if (parameter.first == name && parameter.second.kind == ReportValue::Kind::Whole)
            return parameter.second.whole;
    return -1;
}

// Text for people: precise figures to four significant digits, whole-ms ones whole, "-" for
// a missing one.
std::string PreciseText(double value)
{
    // The test for finite values turns NaN and both infinities into "-", so no such value reaches
    // the number formatting.
    return std::isfinite(value) ? SignificantText(value, 4) : "-";
}

// Has the same signature as PreciseText, so that Joined and SummaryText can take either one as
// their text function.
std::string WholeNumber(double value)
{
    return std::isfinite(value) ? WholeText(value) : "-";
}

// Puts two spaces between the values and none before the first: 812, 815 and 809 through
// WholeNumber become "812  815  809". An empty list gives an empty string.
std::string Joined(const std::vector<double>& values, std::string (*text)(double))
{
    std::string joined;
    for (double value : values)
        joined += (joined.empty() ? "" : "  ") + text(value);
    return joined;
}

// The median alone for one run; with several, the median and then the spread of the runs.
std::string SummaryText(const std::vector<double>& values, std::string (*text)(double),
                        bool several)
{
    const SampleSummary summary = Summarize(values);
    // With one run the percentiles and the extremes would all describe the same single value, so
    // the median stands alone.
    if (!several)
        return text(summary.median);
    // Every figure here goes through the caller's text function except cv, which is a share and
    // not a rate. It is written as a percentage and needs its own check for a value that is not
    // finite.
    return text(summary.median) + " median (min " + text(summary.min) + ", p10 " +
           text(summary.p10) + ", p90 " + text(summary.p90) + ", max " + text(summary.max) +
           ", cv " + (std::isfinite(summary.cv) ? PercentText(summary.cv) : std::string("-")) +
           ")";
}

}  // namespace

std::string RenderText(const TestReport& report)
{
    // Either text may be empty. The blank line that sets them off from the test line is added only
    // when at least one of them has something to show.
    std::string out = report.machineText + report.selfCheckText;
    if (!out.empty())
        out += "\n";
    out += "test: " + report.test;
    // The parameters are gathered apart from the output so that the parentheses appear only when
    // there is something to put in them, as in "test: cache (a 1, b 2), 3 runs".
    std::string parameters;
    for (const auto& parameter : report.parameters.members)
        parameters += (parameters.empty() ? "" : ", ") + parameter.first + " " +
                      TextValue(parameter.second);
    if (!parameters.empty())
        out += " (" + parameters + ")";
    out += ", " + std::to_string(report.runs) + (report.runs == 1 ? " run\n" : " runs\n");
    if (!report.threadProcessors.empty())
        out += PlacementLine(report.placement, report.threadProcessors);

    for (size_t i = 0; i < report.measurements.size(); ++i) {
        const MeasurementRecord& record = report.measurements[i];
        const RunFigures figures(record);
        // Appends straight to out, so the order of the calls below is the order of the lines. The
        // three spaces of indent belong to the label, which is why the width passed on is 20 + 3 =
        // 23.
        const auto line = [&](const char* label, const std::string& text) {
            out += LabelledLine(std::string("   ") + label, kTextLabelWidth + 3,
                                ReportValue::Text(text));
        };
        // The printed number counts from 1 while MeasurementTitle takes the index from 0; its
        // fallback name adds the 1 itself.
        out += "\n" + std::to_string(i + 1) + ". " + MeasurementTitle(report.test, i, record) +
               ": \"" + record.caption + "\"\n";
        out += "   \"" + record.rateText + "\"\n";
        // Taken from the values this record holds, not from the runs the report asked for, so the
        // layout follows the data that is there.
        const bool several = figures.precise.size() > 1;
        line("precise rate (MB/s):", SummaryText(figures.precise, PreciseText, several));
        if (several) {
            line("precise runs (MB/s):", Joined(figures.precise, PreciseText));
            line("elapsed (us):", Joined(figures.us, PreciseText));
        } else {
            line("elapsed (us):", Joined(figures.us, PreciseText));
        }
        line("stored rate (MB/s):", SummaryText(figures.rates, WholeNumber, several));
        // With one run the line above already shows the only stored rate, so a list of runs would
        // repeat it.
        if (several)
            line("stored runs (MB/s):", Joined(figures.rates, WholeNumber));
        line("elapsed (ms):", Joined(figures.ms, WholeNumber));
        if (!record.threadElapsedUs.empty()) {
            std::vector<double> medians;
            // Reduces each thread to the median of its own rates over the runs, so the line has
            // one figure per thread in thread order, whatever the number of runs.
            for (size_t t = 0; t < record.threadElapsedUs.size(); ++t)
                medians.push_back(MedianOf(record.ThreadPreciseRates(t)));
            line("each thread (MB/s):", Joined(medians, PreciseText));
            line("span (us):", Joined(record.spanUs, PreciseText));
            line("start skew (us):", Joined(record.startSkewUs, PreciseText));
        }
    }
    return out;
}

// The header is written by hand and the rows come from MeasurementValue, so the two must agree in
// order and count. With N runs there are 17 + 4N columns, and 2N more for span and skew: 3 runs
// give 29 columns, or 35 with several threads.
std::string RenderCsv(const TestReport& report)
{
    CsvTable table;
    for (const char* name : {field::kTest, field::kIndex, field::kCaption, field::kRateText,
                             field::kMegabytes})
        table.AddColumn(name);
    // One column per run that took place. The rows fit because RunTest drops any measurement that
    // some run did not reach, which leaves each kept record with exactly report.runs values.
    table.AddNumberedColumns(field::kRate, report.runs);
    for (const char* name : {field::kMin, field::kMedian, field::kMax, field::kP10, field::kP90,
                             field::kCv})
        table.AddColumn(name);
    table.AddNumberedColumns(field::kElapsedMs, report.runs);
    table.AddNumberedColumns(field::kElapsedUs, report.runs);
    table.AddNumberedColumns(field::kPreciseRate, report.runs);
    for (const char* name : {field::kPreciseMin, field::kPreciseMedian, field::kPreciseMax,
                             field::kPreciseP10, field::kPreciseP90, field::kPreciseCv})
        table.AddColumn(name);
    // The first measurement speaks for all of them, since a test uses the same number of threads
    // throughout. The check for an empty list has to come first, as it guards the access to
    // element 0.
    const bool teams = !report.measurements.empty() && !report.measurements[0].spanUs.empty();
    if (teams) {
        table.AddNumberedColumns(field::kSpanUs, report.runs);
        table.AddNumberedColumns(field::kStartSkewUs, report.runs);
    }

    // The row is the JSON object's figures in its order, the per-run lists spread out.
    for (size_t i = 0; i < report.measurements.size(); ++i) {
        // Test and index are the two leading columns that have no member in the JSON object, so
        // they are put in before its members are spread.
        std::vector<ReportValue> row = {ReportValue::Text(report.test),
                                        ReportValue::Whole(static_cast<int64_t>(i + 1))};
        const ReportValue m = MeasurementValue(report.measurements[i]);
        for (const auto& member : m.members) {
            // These are lists of lists, one per thread, which do not flatten into the numbered
            // columns of one value per run.
            if (member.first == field::kThreadRates || member.first == field::kThreadPreciseRates)
                continue;
            // A list becomes one cell per run and a single value one cell, which is what the
            // numbered and plain columns of the header expect.
            if (member.second.kind == ReportValue::Kind::Array)
                row.insert(row.end(), member.second.items.begin(), member.second.items.end());
            else
                row.push_back(member.second);
        }
        table.rows.push_back(row);
    }
    return WriteCsv(table);
}

std::string MeasurementName(const TestReport& report, size_t index)
{
    // These names differ on purpose from those of MeasurementTitle ("main memory" here,
    // "main-memory stage" there). They serve as keys for pairing measurements, so a changed
    // spelling stops a new result from matching one written before.
    static const char* const cacheStages[] = {"L1 stage", "L2 stage", "main memory"};
    static const char* const widths[] = {"8-bit", "16-bit", "32-bit", "64-bit MMX"};
    // The bound keeps the index inside the array; a fourth cache measurement would fall through to
    // the numbered name at the end.
    if (report.test == "cache" && index < 3)
        return cacheStages[index];
    if (report.test == "width" && index < 4)
        return widths[index];
    const int64_t start = WholeParameter(report, field::kStartMb);
    const int64_t step = WholeParameter(report, field::kStepMb);
    // The block size is computed from the parameters and not read from the caption: with start 4
    // and step 4, index 2 gives 4 + 4 * 2 = "12 MB". A missing parameter arrives as -1 and leads
    // to the numbered name.
    if (report.test == "sweep" && start >= 0 && step >= 1)
        return std::to_string(start + step * static_cast<int64_t>(index)) + " MB";
    return "measurement " + std::to_string(index + 1);
}

ResultRecord TestResult(const TestReport& report)
{
    ResultRecord record;
    record.machine = report.machine;
    record.selfChecks = report.selfChecks;
    record.test = report.test;
    record.parameters = report.parameters;
    record.runs = report.runs;
    record.warnings = report.warnings;
    record.detail = ReportDetail(report);
    for (size_t i = 0; i < report.measurements.size(); ++i) {
        const MeasurementRecord& measurement = report.measurements[i];
        // The stored and the precise figure share these labels, so the two differ only in field
        // name, decimals and whether they are judged.
        std::vector<FigureLabel> labels = {
            FigureLabel::Text(field::kMeasurement, MeasurementName(report, i))};
        // The thread count becomes a label only with several threads, so single-threaded figures
        // carry the measurement's name alone.
        if (report.threads > 1)
            labels.push_back(FigureLabel::Whole(field::kThreads, report.threads));
        record.figures.push_back(
            RateFigure(field::kPreciseRate, labels, kPreciseDecimals, measurement.PreciseRates()));
        // The whole-ms rate is shown beside the precise one, which alone is judged.
        ResultFigure stored =
            RateFigure(field::kRate, labels, kRateDecimals, Widened(measurement.rates));
        // Must be set before the push, because push_back stores a copy.
        stored.judged = false;
        record.figures.push_back(stored);
    }
    return record;
}
