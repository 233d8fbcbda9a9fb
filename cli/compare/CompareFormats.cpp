// Text, CSV and JSON renderings of a comparison.
#include "cli/compare/CompareFormats.h"

#include <algorithm>

#include "cli/text/TerminalText.h"
#include "report/CsvWriter.h"
#include "report/JsonWriter.h"
#include "report/ReportFields.h"
#include "report/TextWriter.h"
#include "engine/statistics/Verdict.h"

namespace {

// Renders a finished Comparison as text, CSV or JSON; RenderComparison picks the format. The text
// and CSV forms first gather the figure names of all measurements with FigureColumns, then look
// each one up again per row, so that a measurement without a figure gets empty cells instead of
// shifting the row. JSON walks each measurement's own figures and needs no filling. Values pass
// through the same cell builders in the three forms and so have the same decimals. Text from
// reports and file names goes through TerminalText in the text form only.
const int kValueDecimals = 3;
const int kRatioDecimals = 4;

// Joins the parameters as name and JSON value: members size = 64 and threads = 2 give "size 64,
// threads 2". Text values are written as JSON too.
std::string ParameterText(const ReportValue& parameters)
{
    std::string out;
    for (const auto& member : parameters.members)
        out += (out.empty() ? "" : ", ") + member.first + " " + WriteJson(member.second, true);
    return TerminalText(out);
}

// A cell of text that came from a report or a file name.
ReportValue ShownText(const std::string& text)
{
    return ReportValue::Text(TerminalText(text));
}

// Closes the parenthesis that RenderText opens before the call: 1 gives "1 run)" and 5 gives "5
// runs)", each with its line end.
std::string RunsText(int runs)
{
    return std::to_string(runs) + (runs == 1 ? " run)\n" : " runs)\n");
}

// Per figure: A, B and B/A.
std::vector<ReportValue> FigureCells(const ComparedFigure& figure)
{
    return {ReportValue::Number(figure.a, kValueDecimals),
            ReportValue::Number(figure.b, kValueDecimals),
            ReportValue::Number(figure.ratio, kRatioDecimals)};
}

// The figures' names in the order they first appear, one column group each: measurements
// need not hold the same figures (c2c's pairs and groups).
std::vector<const ComparedFigure*> FigureColumns(const Comparison& c)
{
    // The pointers lead into c, so the list must not outlive it. Each name is represented by its
    // first figure, whose unit then heads the column for every measurement.
    std::vector<const ComparedFigure*> columns;
    for (const ComparedMeasurement& m : c.measurements)
        for (const ComparedFigure& figure : m.figures)
            if (std::none_of(columns.begin(), columns.end(),
                             [&](const ComparedFigure* seen) { return seen->name == figure.name; }))
                columns.push_back(&figure);
    return columns;
}

// Fills the place of a figure that a measurement lacks; count must match the number of cells the
// figure would have given.
std::vector<ReportValue> MissingCells(size_t count)
{
    return std::vector<ReportValue>(count, ReportValue::Null());
}

// Looks by name because a column's figure may belong to another measurement. Gives null when this
// measurement has no such figure.
const ComparedFigure* FigureNamed(const ComparedMeasurement& m, const std::string& name)
{
    for (const ComparedFigure& figure : m.figures)
        if (figure.name == name)
            return &figure;
    return nullptr;
}

// The title brings its own line end; an empty one leaves just the indented lines.
std::string Lines(const char* title, const std::vector<std::string>& lines)
{
    std::string out = title;
    for (const std::string& line : lines)
        out += "  " + TerminalText(line) + "\n";
    return out;
}

// The figures with an interval: ratio, interval and verdict; then why the others have none.
std::string IntervalText(const Comparison& c)
{
    TextTable table;
    table.gap = "  ";
    table.columns = {{TextColumn::Align::Left, 0, true}, {TextColumn::Align::Left, 0, true},
                     {TextColumn::Align::Right, 0, true}, {TextColumn::Align::Right, 0, true},
                     {TextColumn::Align::Right, 0, true}, {TextColumn::Align::Left, 0, true}};
    table.rows.push_back({ReportValue::Text("measurement"), ReportValue::Text("figure"),
                          ReportValue::Text("B/A"), ReportValue::Text("95% low"),
                          ReportValue::Text("95% high"), ReportValue::Text("verdict")});
    // The ratio shown here is the interval's own, from the runs, not the B/A of the main table,
    // which divides the two reports' medians.
    for (const ComparedMeasurement& m : c.measurements)
        for (const ComparedFigure& f : m.figures)
            if (f.interval.hasInterval)
                table.rows.push_back({ShownText(m.name), ShownText(f.name),
                                      ReportValue::Number(f.interval.ratio, kRatioDecimals),
                                      ReportValue::Number(f.interval.low, kRatioDecimals),
                                      ReportValue::Number(f.interval.high, kRatioDecimals),
                                      ReportValue::Text(VerdictName(f.verdict))});
    std::string out;
    // The heading row is there from the start, so more than one row means at least one figure has
    // an interval.
    if (table.rows.size() > 1)
        out += "\nratios of the medians of the runs with 95% bootstrap intervals "
               "(faster: better by the figure's direction, more MiB/s or fewer ns):\n" + WriteTextTable(table);
    if (!c.noInterval.empty())
        out += "\n" + Lines("", c.noInterval);
    // An empty list of failures reads as passed only because gateSet says that a gate was asked
    // for.
    if (c.gateSet)
        out += c.gateFailures.empty() ? "\ngate: passed\n" : "\n" + Lines("gate: failed\n", c.gateFailures);
    return out;
}

// A table of every measurement with A, B and B/A of the given figures under a row of units.
std::string FigureTable(const Comparison& c, const std::vector<const ComparedFigure*>& columns)
{
    TextTable table;
    table.gap = "  ";
    table.columns.push_back({TextColumn::Align::Left, 0, true});
    std::vector<ReportValue> header = {ReportValue::Text("measurement")};
    std::vector<ReportValue> units = {ReportValue::Text("")};
    // Each figure adds three entries to the header, the units and the column formats together; the
    // rows below must add three cells as well to stay under them. Two figures make 1 + 2 * 3 = 7
    // columns.
    for (const ComparedFigure* figure : columns)
        for (const std::string& title : {figure->name + " A", figure->name + " B", std::string("B/A")}) {
            header.push_back(ShownText(title));
            // The ratio has no unit, so its cell in the units row stays blank.
            units.push_back(ShownText(title == "B/A" ? "" : figure->unit));
            table.columns.push_back({TextColumn::Align::Right, 0, true});
        }
    table.rows.push_back(header);
    // Without figures the units row would be a single blank cell, so it is left out.
    if (!columns.empty())
        table.rows.push_back(units);
    for (const ComparedMeasurement& m : c.measurements) {
        std::vector<ReportValue> row = {ShownText(m.name)};
        for (const ComparedFigure* column : columns) {
            // The column only lends its name here; the values must come from this row's
            // measurement.
            const ComparedFigure* figure = FigureNamed(m, column->name);
            for (ReportValue& cell : figure ? FigureCells(*figure) : MissingCells(3))
                row.push_back(cell);
        }
        table.rows.push_back(row);
    }
    return WriteTextTable(table);
}

// The widest line in terminal columns: UTF-8 sequences by their lead bytes.
size_t WidestLine(const std::string& text)
{
    size_t widest = 0, width = 0;
    for (unsigned char byte : text) {
        if (byte == '\n') {
            widest = std::max(widest, width);
            // Bytes of the form 10xxxxxx continue a character and add no width: the two bytes C3
            // A9 of an accented e count as one column. Each character counts as one, however wide
            // the terminal draws it.
            width = 0;
        } else if ((byte & 0xC0) != 0x80) {
            ++width;
        }
    }
    // Counts a last line that has no line end after it.
    return std::max(widest, width);
}

std::string RenderText(const Comparison& c, const std::string& fileA, const std::string& fileB)
{
    std::string out;
    // Comes before the title so that a reader sees the warning ahead of any ratio.
    if (!c.machineDifferences.empty())
        out += Lines("the machines differ:\n", c.machineDifferences) + "\n";
    out += "compare: " + TerminalText(c.test) + " (" + ParameterText(c.parameters) + ")\n";
    out += "A: " + TerminalText(fileA) + " (" + RunsText(c.runsA);
    out += "B: " + TerminalText(fileB) + " (" + RunsText(c.runsB);

    const std::vector<const ComparedFigure*> columns = FigureColumns(c);
    const std::string together = FigureTable(c, columns);
    // The table is built whole and then measured, since column widths depend on the contents. A
    // single figure is never split, as its own table would be the same one again.
    if (columns.size() < 2 || WidestLine(together) <= kCompareTextColumns)
        out += "\n" + together;
    else
        for (const ComparedFigure* column : columns)
            out += "\n" + FigureTable(c, {column});
    if (!c.notes.empty()) {
        out += "\nnot compared:\n";
        for (const std::string& note : c.notes)
            out += "  " + TerminalText(note) + "\n";
    }
    return out + IntervalText(c);
}

// Decides for the whole CSV table: one figure with an interval is enough to give every figure the
// three extra columns.
bool AnyInterval(const Comparison& c)
{
    for (const ComparedMeasurement& m : c.measurements)
        for (const ComparedFigure& f : m.figures)
            if (f.interval.hasInterval)
                return true;
    return false;
}

// The interval's ends and the verdict; empty cells without an interval.
std::vector<ReportValue> IntervalCells(const ComparedFigure& f)
{
    // Three nulls, to match the three interval columns of the CSV header.
    if (!f.interval.hasInterval)
        return {ReportValue::Null(), ReportValue::Null(), ReportValue::Null()};
    return {ReportValue::Number(f.interval.low, kRatioDecimals),
            ReportValue::Number(f.interval.high, kRatioDecimals),
            ReportValue::Text(VerdictName(f.verdict))};
}

// The interval columns come only when some figure has one, so that reports without runs
// read as they always did.
std::string RenderCsv(const Comparison& c)
{
    const bool intervals = AnyInterval(c);
    CsvTable table;
    table.AddColumn(field::kMeasurement);
    const std::vector<const ComparedFigure*> columns = FigureColumns(c);
    // The header's order per figure, values first and then the interval, must be kept by the rows
    // below. With intervals two figures make 1 + 2 * 6 = 13 columns, without them 7.
    for (const ComparedFigure* figure : columns) {
        for (const char* suffix : {field::kA, field::kB, field::kRatio})
            table.AddColumn(figure->name + "_" + suffix);
        if (intervals)
            for (const char* suffix : {field::kCiLow, field::kCiHigh, field::kVerdict})
                table.AddColumn(figure->name + "_" + suffix);
    }
    for (const ComparedMeasurement& m : c.measurements) {
        // The name goes in as the report has it, without the terminal cleaning, because CSV is
        // read by programs.
        std::vector<ReportValue> row = {ReportValue::Text(m.name)};
        for (const ComparedFigure* column : columns) {
            const ComparedFigure* figure = FigureNamed(m, column->name);
            for (ReportValue& cell : figure ? FigureCells(*figure) : MissingCells(3))
                row.push_back(cell);
            // Asks the same question as the header did, so a row has as many cells as there are
            // columns even where this figure has no interval.
            if (intervals)
                for (ReportValue& cell : figure ? IntervalCells(*figure) : MissingCells(3))
                    row.push_back(cell);
        }
        table.rows.push_back(row);
    }
    return WriteCsv(table);
}

ReportValue FileValue(const std::string& file, int runs)
{
    return ReportValue::Object()
        .Add(field::kFile, ReportValue::Text(file))
        .Add(field::kRuns, ReportValue::Whole(runs));
}

std::string RenderJson(const Comparison& c, const std::string& fileA, const std::string& fileB)
{
    ReportValue measurements = ReportValue::Array(ReportValue::Layout::Lines);
    for (const ComparedMeasurement& m : c.measurements) {
        ReportValue measurement = ReportValue::Object();
        measurement.Add(field::kName, ReportValue::Text(m.name));
        for (const ComparedFigure& figure : m.figures) {
            // Takes the cells by position, so the order in FigureCells (A, B, ratio) is relied on
            // here.
            const std::vector<ReportValue> cells = FigureCells(figure);
            ReportValue value = ReportValue::Object()
                                    .Add(field::kFigureUnit, ReportValue::Text(figure.unit))
                                    .Add(field::kA, cells[0])
                                    .Add(field::kB, cells[1])
                                    .Add(field::kRatio, cells[2]);
            // Unlike CSV, which has to fill its columns, JSON simply leaves these members out of a
            // figure without an interval.
            if (figure.interval.hasInterval) {
                const std::vector<ReportValue> interval = IntervalCells(figure);
                value.Add(field::kCiLow, interval[0])
                    .Add(field::kCiHigh, interval[1])
                    .Add(field::kVerdict, interval[2]);
            }
            measurement.Add(figure.name, value);
        }
        measurements.Add(measurement);
    }
    ReportValue document = ReportValue::Object(ReportValue::Layout::Lines);
    // Present only when there are differences, and then the first member of the document.
    if (!c.machineDifferences.empty())
        document.Add(field::kMachineDifferences, ReportValue::Texts(c.machineDifferences));
    document.Add(field::kTest, ReportValue::Text(c.test))
        .Add(field::kParameters, c.parameters)
        .Add(field::kA, FileValue(fileA, c.runsA))
        .Add(field::kB, FileValue(fileB, c.runsB))
        .Add(field::kMeasurements, measurements)
        .Add(field::kNotes, ReportValue::Texts(c.notes));
    if (!c.noInterval.empty())
        document.Add(field::kNoInterval, ReportValue::Texts(c.noInterval));
    // With a gate the member is written even when nothing failed: an empty array means passed, and
    // no member means no gate was set.
    if (c.gateSet)
        document.Add(field::kGate, ReportValue::Texts(c.gateFailures));
    return WriteJsonDocument(document);
}

}  // namespace

std::string RenderComparison(const Comparison& comparison, const std::string& fileA,
                             const std::string& fileB, CliFormat format)
{
    // Text is the default branch, so a format without a case of its own is rendered as text.
    switch (format) {
    case CliFormat::Csv:  return RenderCsv(comparison);
    case CliFormat::Json: return RenderJson(comparison, fileA, fileB);
    default:              return RenderText(comparison, fileA, fileB);
    }
}
