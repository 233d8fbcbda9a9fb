// The machine facts compare puts first, and the labels of reports.
#include "cli/compare/ReportMachine.h"

namespace {

// What makes two figures incomparable, as the report names it and as compare says it.
const struct
{
    // Looked up as a member name in both reports' machine objects. The order of the entries is the
    // order of the lines MachineDifferences returns, and a new entry is compared without further
    // code.
    const char* key;
    const char* what;
} kFacts[] = {
    {"cpu_model", "processor"},
    {"kernel", "kernel"},
    {"hypervisor", "hypervisor"},
    {"thp", "page mode (transparent huge pages)"},
};

// Keeps three cases apart as text: no value, an explicit null, and a value. Values go out as JSON,
// so a recorded string "none" keeps its quotes and does not compare equal to a null.
std::string FactText(const ReportValue* value)
{
    if (!value)
        return "not recorded";
    if (value->kind == ReportValue::Kind::Null)
        return "none";
    return WriteJson(*value, true);
}

}  // namespace

const ReportValue* MachineOf(const ReportValue& report)
{
    const ReportValue* machine = report.Find("machine");
    // A "machine" of another kind counts as absent, so callers need only a null check before they
    // search it for facts.
    return machine && machine->kind == ReportValue::Kind::Object ? machine : nullptr;
}

std::vector<std::string> MachineDifferences(const ReportValue& a, const ReportValue& b,
                                            const std::string& nameA, const std::string& nameB)
{
    std::vector<std::string> lines;
    const ReportValue* first = MachineOf(a);
    const ReportValue* second = MachineOf(b);
    if (!first || !second)
        return lines;
    for (const auto& fact : kFacts) {
        const ReportValue* x = first->Find(fact.key);
        const ReportValue* y = second->Find(fact.key);
        if (!x && !y)
            continue;
        // The facts are compared by their rendered text, so a fact that one report holds and the
        // other lacks is a difference too.
        const std::string textA = FactText(x), textB = FactText(y);
        if (textA != textB)
            lines.push_back(std::string(fact.what) + ": " + textA + " in " + nameA + ", " + textB +
                            " in " + nameB);
    }
    return lines;
}

std::string ProcessorModelOf(const ReportValue& report)
{
    const ReportValue* machine = MachineOf(report);
    const ReportValue* model = machine ? machine->Find("cpu_model") : nullptr;
    // A model that is not text gives "" as well, and ReportLabel then falls back to the bare file
    // name.
    return model && model->kind == ReportValue::Kind::Text ? model->text : "";
}

std::string ReportLabel(const ReportValue& report, const std::string& file)
{
    const std::string model = ProcessorModelOf(report);
    return model.empty() ? file : file + " (" + model + ")";
}
