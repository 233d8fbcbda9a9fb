// The OpenMetrics text of a result record.
#include "report/OpenMetricsWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "report/MetricFields.h"
#include "report/TerminalControls.h"

namespace {

using Labels = std::vector<std::pair<std::string, std::string>>;

// The figures that share one metric name, in the order the record first names them.
struct Family
{
    // The full metric name, already mapped; FamiliesOf groups figures by it.
    std::string name;
    // The unit of the first figure in the family. It sets the UNIT and HELP lines, while each
    // sample is converted by its own figure's unit.
    FigureUnit unit;
    std::string figureName;
    // Points into the record's figures, so the record must outlive the family and its figures must
    // not be moved meanwhile.
    std::vector<const ResultFigure*> figures;
};

// Test and figure are mapped separately, so a figure name's leading digit is replaced even though
// it does not start the whole name: "2nd" becomes "_nd".
std::string FamilyName(const std::string& test, const ResultFigure& figure)
{
    const std::string base = BaseUnitName(figure.unit);
    return "tarvolen_" + MetricName(test) + "_" + MetricName(figure.name) +
           (base.empty() ? "" : "_" + base);
}

std::vector<Family> FamiliesOf(const ResultRecord& record)
{
    std::vector<Family> families;
    for (const ResultFigure& figure : record.figures) {
        const std::string name = FamilyName(record.test, figure);
        // Grouping brings together samples the record may hold apart, since the format wants a
        // family's samples in one block. Searching the vector keeps the families in order of first
        // appearance.
        auto found = std::find_if(families.begin(), families.end(),
                                  [&](const Family& family) { return family.name == name; });
        if (found == families.end()) {
            families.push_back({name, figure.unit, MetricName(figure.name), {}});
            // push_back may move the vector's storage, which would leave the old iterator
            // dangling, so it is taken anew.
            found = families.end() - 1;
        }
        found->figures.push_back(&figure);
    }
    return families;
}

// What the family counts, in words without quotes or backslashes (HELP escapes neither the
// same way in both text formats).
std::string HelpOf(const Family& family, const std::string& test, int runs)
{
    std::string unit;
    switch (family.unit) {
    case FigureUnit::MibPerSecond: unit = "in bytes per second (MiB/s times 2^20)"; break;
    case FigureUnit::Nanoseconds:  unit = "in seconds (measured in ns)"; break;
    case FigureUnit::Microseconds: unit = "in seconds (measured in us)"; break;
    case FigureUnit::Ratio:        unit = "as a ratio of two figures"; break;
    case FigureUnit::Count:        unit = "as a plain count"; break;
    }
    // The test name goes in mapped, so no quote, backslash or line break from it can reach the
    // HELP line.
    return "Tarvolen " + MetricName(test) + " " + family.figureName +
           ": the median of the runs that measured it (of " + std::to_string(runs) + "), " + unit;
}

// Label names mapped to the format's, each once.
Labels UniqueNames(const Labels& labels)
{
    Labels out;
    for (const auto& label : labels) {
        const std::string base = MetricName(label.first);
        std::string name = base;
        // Tries suffixes until the name differs from those already written, because a sample may
        // not repeat a label name. After "a_b_2" and "a-b", the label "a.b" finds "a_b" and
        // "a_b_2" taken and becomes "a_b_3".
        for (int n = 2; std::any_of(out.begin(), out.end(),
                                    [&](const auto& taken) { return taken.first == name; });
             ++n)
            name = base + "_" + std::to_string(n);
        out.push_back({name, label.second});
    }
    return out;
}

std::string Sample(const std::string& name, const Labels& labels, const std::string& value)
{
    std::string line = name;
    if (!labels.empty()) {
        line += "{";
        const Labels unique = UniqueNames(labels);
        for (size_t i = 0; i < unique.size(); ++i)
            line += (i ? "," : "") + unique[i].first + "=\"" +
                    OpenMetricsLabelValue(unique[i].second) + "\"";
        line += "}";
    }
    return line + " " + value + "\n";
}

std::string Metadata(const std::string& name, const char* unit, const std::string& help)
{
    std::string text = "# TYPE " + name + " gauge\n";
    // OpenMetrics wants a metric's name to end in its declared unit; FamilyName appends the same
    // BaseUnitName that is passed here.
    if (unit[0] != '\0')
        text += "# UNIT " + name + " " + unit + "\n";
    return text + "# HELP " + name + " " + help + "\n";
}

// A value in its base unit to 15 significant digits, the shortest such text: a figure written
// with three decimals in ns reads 1.22735e-07 s, not the 1.2273500000000002e-07 that the
// division leaves in binary. 15 digits hold every figure a report can hold exactly.
std::string MetricValue(double value)
{
    // Ample room: with 15 significant digits, a sign, a point and an exponent, the text takes at
    // most 22 characters.
    char text[64];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(text, written.ptr);
}

std::string FigureSamples(const Family& family)
{
    std::string text;
    for (const ResultFigure* figure : family.figures) {
        const double value = InBaseUnit(figure->unit, figure->Summary().median);
        if (!std::isfinite(value))
            continue;  // no run measured it (or beyond a double): no sample rather than NaN
        Labels labels;
        // Names are passed on as they are; Sample maps them and makes them unique.
        for (const FigureLabel& label : figure->labels)
            labels.push_back({label.name, label.ValueText()});
        text += Sample(family.name, labels, MetricValue(value));
    }
    return text;
}

}  // namespace

std::string OpenMetricsLabelValue(const std::string& utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\\' || c == '"') {
            out += '\\';
            // The backslash must be escaped as well as the quote, or a value ending in one would
            // escape the closing quote of the label.
            out += c;
        } else if (c == '\n') {
            // Tested ahead of the terminal controls, so that a line feed is kept as an escape and
            // not replaced.
            out += "\\n";
        } else if (const size_t length = TerminalControlAt(utf8, i)) {
            // The UTF-8 bytes of U+FFFD, written once per control however many bytes the control
            // takes.
            out += "\xEF\xBF\xBD";
            i += length - 1;
        } else {
            out += c;
        }
    }
    return out;
}

std::string RenderOpenMetrics(const ResultRecord& record)
{
    std::string text;
    for (const Family& family : FamiliesOf(record)) {
        // The samples are made before the metadata, so that a family without a finite median
        // leaves no TYPE or HELP lines behind.
        const std::string samples = FigureSamples(family);
        if (samples.empty())
            continue;
        text += Metadata(family.name, BaseUnitName(family.unit),
                         HelpOf(family, record.test, record.runs)) +
                samples;
    }

    // The test name is a label value here, so it is escaped but not mapped as it is in the metric
    // names.
    Labels info = {{"test", record.test}};
    const Labels machine = MachineLabels(record);
    info.insert(info.end(), machine.begin(), machine.end());
    // The value is a constant 1; the information is in the labels.
    text += Metadata("tarvolen_info", "", "The Tarvolen version and machine the figures come from") +
            Sample("tarvolen_info", info, "1");

    int64_t started = 0;
    // A record without a start time yields an empty text, which UtcSeconds refuses, and the family
    // is left out.
    if (UtcSeconds(StartedUtc(record), started)) {
        const std::string name = "tarvolen_" + MetricName(record.test) + "_last_run_timestamp_seconds";
        text += Metadata(name, "seconds", "When the last run of the test started, in seconds since 1970 UTC") +
                Sample(name, {}, std::to_string(started));
    }
    // OpenMetrics requires this marker to end the exposition, so further families must be added
    // before it.
    return text + "# EOF\n";
}
