// The JSON Lines of a result record.
#include "report/JsonLinesWriter.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "report/JsonWriter.h"
#include "report/MetricFields.h"
#include "report/NumberText.h"
#include "report/ReportFields.h"

namespace {

using Labels = std::vector<std::pair<std::string, std::string>>;

// A parameter's value as label text; false for null, which is no value.
bool ParameterText(const ReportValue& value, std::string& text)
{
    switch (value.kind) {
    case ReportValue::Kind::Bool:   text = value.boolean ? "true" : "false"; return true;
    case ReportValue::Kind::Whole:  text = std::to_string(value.whole); return true;
    case ReportValue::Kind::Number: text = FixedText(value.number, ReportValue::kRoundTrip, ""); return true;
    case ReportValue::Kind::Text:   text = value.text; return true;
    case ReportValue::Kind::Array: {
        text.clear();
        // Nested lists flatten into the same comma-joined text, so [1,[2,3]] gives "1,2,3". Null
        // and object items are left out without a comma of their own, and an empty list still
        // returns true with an empty text.
        for (const ReportValue& item : value.items) {
            std::string part;
            if (ParameterText(item, part))
                text += (text.empty() ? "" : ",") + part;
        }
        return true;
    }
    default: return false;
    }
}

void AddLabel(Labels& labels, const std::string& name, const std::string& value)
{
    // The first label to take a name keeps it, so the order of AddLabel calls decides which source
    // wins.
    const bool taken = std::any_of(labels.begin(), labels.end(),
                                   [&](const auto& label) { return label.first == name; });
    if (!taken)
        labels.push_back({name, value});
}

void AddParameters(Labels& labels, const ReportValue& parameters, const std::string& prefix)
{
    for (const auto& member : parameters.members) {
        const std::string name = prefix + member.first;
        std::string text;
        // An object adds no label itself; its members are added under the longer prefix, so b
        // inside a becomes "a.b". A null member adds nothing.
        if (member.second.kind == ReportValue::Kind::Object)
            AddParameters(labels, member.second, name + ".");
        else if (ParameterText(member.second, text))
            AddLabel(labels, name, text);
    }
}

}  // namespace

std::string RenderJsonLines(const ResultRecord& record)
{
    const std::string started = StartedUtc(record);
    // An empty start time becomes a JSON null instead of an empty text, and every line of the
    // record carries the same timestamp.
    const ReportValue timestamp = started.empty() ? ReportValue::Null() : ReportValue::Text(started);
    const std::string host = MachineFact(record, "host_name");
    const std::string cpu = MachineFact(record, field::kCpuModel);
    std::string text;
    for (const ResultFigure& figure : record.figures) {
        const std::string metric = "tarvolen_" + MetricName(record.test) + "_" + MetricName(figure.name);
        for (size_t run = 0; run < figure.runs.size(); ++run) {
            // Only NaN compares unequal to itself, so this test finds a missed run. The loop index
            // still advances: if the second of three runs was missed, the lines say run "1" and
            // run "3".
            if (figure.runs[run] != figure.runs[run])
                continue;  // this run missed the figure
            // The list is built afresh for every run, because "run" differs and AddLabel would
            // keep an earlier value. The order below is also the precedence: a parameter named
            // "test" or "run" is always dropped, while one named "host" is dropped only if the
            // machine's host name or a figure label has taken the name.
            Labels labels;
            for (const FigureLabel& label : figure.labels)
                AddLabel(labels, label.name, label.ValueText());
            AddLabel(labels, "test", record.test);
            AddLabel(labels, "run", std::to_string(run + 1));
            if (!host.empty())
                AddLabel(labels, "host", host);
            if (!cpu.empty())
                AddLabel(labels, "cpu_model", cpu);
            AddParameters(labels, record.parameters, "");
            ReportValue labelObject = ReportValue::Object();
            for (const auto& label : labels)
                labelObject.Add(label.first, ReportValue::Text(label.second));
            // The line break is added outside the JSON value, so the last line ends with one too;
            // a record without figures gives an empty text.
            text += WriteJsonValue(ReportValue::Object()
                                       .Add("metric", ReportValue::Text(metric))
                                       .Add("value", ReportValue::Number(figure.runs[run], ReportValue::kRoundTrip))
                                       .Add("unit", ReportValue::Text(UnitName(figure.unit)))
                                       .Add("labels", labelObject)
                                       .Add("timestamp", timestamp)) +
                    "\n";
        }
    }
    return text;
}
