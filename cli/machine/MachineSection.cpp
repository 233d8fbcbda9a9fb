// The "machine" object and its text lines: one field per fact, null for what was not read.
#include "cli/machine/MachineSection.h"

#include <cstdint>
#include <optional>

#include "cli/machine/RunStart.h"
#include "cli/machine/TopologySection.h"
#include "cli/text/TerminalText.h"
#include "report/ReportFields.h"
#include "report/TextWriter.h"

namespace {

using Layout = ReportValue::Layout;

// Absent and empty text both become null, so a reader of the report has one form of "not known" to
// check for.
ReportValue TextOrNull(const std::optional<std::string>& text)
{
    return text && !text->empty() ? ReportValue::Text(*text) : ReportValue::Null();
}

// Takes an optional of different integer types and widens the value to 64 bits; a value of 0 is
// kept as 0, and null is left for an unset optional.
template <typename Whole>
ReportValue WholeOrNull(const std::optional<Whole>& number)
{
    return number ? ReportValue::Whole(static_cast<int64_t>(*number)) : ReportValue::Null();
}

ReportValue BoolOrNull(const std::optional<bool>& flag)
{
    return flag ? ReportValue::Bool(*flag) : ReportValue::Null();
}

// The hypervisor's name; null without one, and when one is present but gives no name
// (hypervisor_present says so).
std::optional<std::string> HypervisorName(const MachineDescription& machine)
{
    // The first test is for a presence that could not be read, the second for one read as false.
    // In both cases a name held in the description is ignored.
    if (!machine.hypervisorPresent || !*machine.hypervisorPresent)
        return std::nullopt;
    return machine.hypervisor;
}

// An empty list would give an empty array; MachineSection writes null in that case and does not
// call this.
ReportValue CachesValue(const std::vector<CacheLevelInfo>& caches)
{
    ReportValue list = ReportValue::Array();
    for (const CacheLevelInfo& cache : caches)
        list.Add(ReportValue::Object()
                     .Add(field::kLevel, ReportValue::Whole(cache.level))
                     .Add(field::kType, ReportValue::Text(CacheKindName(cache.kind)))
                     .Add(field::kSizeKb, ReportValue::Whole(cache.sizeKB)));
    return list;
}

// The text report's counterpart of TextOrNull: what is null in JSON reads "unknown" here.
std::string OrUnknown(const std::optional<std::string>& text)
{
    return text && !text->empty() ? *text : std::string("unknown");
}

template <typename Whole>
std::string NumberOrUnknown(const std::optional<Whole>& number)
{
    return number ? std::to_string(*number) : std::string("unknown");
}

}  // namespace

// The topology counts as unread when its source is empty, the same test MachineText uses. The
// fields about the program and the run, from the version to the start time, are plain text and are
// written even when empty, as the command line is when none was recorded.
ReportValue MachineSection(const MachineDescription& m, const std::vector<CacheLevelInfo>& caches)
{
    return ReportValue::Object(Layout::Lines)
        .Add(field::kVendor, TextOrNull(m.vendor))
        .Add(field::kCpuModel, TextOrNull(m.cpuModel))
        .Add(field::kBrandString, TextOrNull(m.brandString))
        .Add(field::kFamily, WholeOrNull(m.family))
        .Add(field::kModel, WholeOrNull(m.model))
        .Add(field::kStepping, WholeOrNull(m.stepping))
        .Add(field::kMicrocode, TextOrNull(m.microcode))
        .Add(field::kLogicalProcessors, WholeOrNull(m.logicalProcessors))
        .Add(field::kPhysicalProcessors, WholeOrNull(m.physicalProcessors))
        .Add(field::kCaches, caches.empty() ? ReportValue::Null() : CachesValue(caches))
        .Add(field::kHypervisorPresent, BoolOrNull(m.hypervisorPresent))
        .Add(field::kHypervisor, TextOrNull(HypervisorName(m)))
        .Add(field::kOs, TextOrNull(m.os))
        .Add(field::kKernel, TextOrNull(m.kernel))
        .Add(field::kMemoryMb, WholeOrNull(m.memoryMB))
        .Add(field::kNumaNodes, WholeOrNull(m.numaNodes))
        .Add(field::kTopology, m.topology.source.empty() ? ReportValue::Null()
                                                          : TopologyValue(m.topology))
        .Add(field::kGovernor, TextOrNull(m.governor))
        .Add(field::kThp, TextOrNull(m.thp))
        .Add(field::kProgramVersion, ReportValue::Text(m.programVersion))
        .Add(field::kCompiler, ReportValue::Text(m.compiler))
        .Add(field::kBuild, ReportValue::Text(m.build))
        .Add(field::kCommandLine, ReportValue::Text(m.commandLine))
        .Add(field::kStartedUtc, ReportValue::Text(m.startedUtc));
}

std::string MachineText(const MachineDescription& m, const std::vector<CacheLevelInfo>& caches)
{
    // The longest label, "hypervisor:", has 11 characters; a longer label would need a larger
    // width for the texts to stay in line.
    const size_t width = 11;  // "processor:"
    // Each text passes through TerminalText at this one place, so a line added through this helper
    // gets the same treatment. The JSON object takes the texts as they are.
    const auto line = [&](const char* label, const std::string& text) {
        return LabelledLine(label, width, ReportValue::Text(TerminalText(text)));
    };
    std::string processor = OrUnknown(m.cpuModel);
    // The bracket needs family, model and stepping together; if one is missing, all are left out,
    // and the microcode with them. In full it reads like "(family 6, model 151, stepping 2,
    // microcode 0x2c)".
    if (m.family && m.model && m.stepping)
        processor += " (family " + std::to_string(*m.family) + ", model " +
                     std::to_string(*m.model) + ", stepping " + std::to_string(*m.stepping) +
                     (m.microcode ? ", microcode " + *m.microcode : std::string()) + ")";
    // Stays empty when the processor reports no caches, which the line below turns into "not
    // reported".
    std::string cacheText;
    for (const CacheLevelInfo& cache : caches)
        cacheText += (cacheText.empty() ? "" : ", ") + CacheName(cache) + " " +
                     std::to_string(cache.sizeKB) + " KB";
    const std::optional<std::string> hypervisor = HypervisorName(m);
    std::string out;
    out += line("processor:", processor);
    out += line("threads:", NumberOrUnknown(m.logicalProcessors) + " logical, " +
                                NumberOrUnknown(m.physicalProcessors) + " cores");
    out += line("caches:", cacheText.empty() ? std::string("not reported") : cacheText);
    // The topology lines stand or fall as a group. The list returned by TopologyLines lives until
    // the loop ends, so the c_str() pointer is valid for each call.
    if (!m.topology.source.empty())
        for (const auto& topology : TopologyLines(m.topology))
            out += line(topology.first.c_str(), topology.second);
    // Three states: not read gives "unknown", read as absent gives "none", and present gives the
    // name. Present without a name also reads "unknown"; the JSON report tells the two apart by
    // hypervisor_present.
    out += line("hypervisor:", !m.hypervisorPresent ? std::string("unknown")
                               : !*m.hypervisorPresent ? std::string("none")
                               : OrUnknown(hypervisor));
    out += line("system:", OrUnknown(m.os) + ", " + OrUnknown(m.kernel));
    out += line("memory:", (m.memoryMB ? std::to_string(*m.memoryMB) + " MB" : std::string("unknown")) +
                               ", NUMA nodes " + NumberOrUnknown(m.numaNodes) +
                               ", governor " + OrUnknown(m.governor) +
                               ", huge pages " + OrUnknown(m.thp));
    out += line("program:", "tarvolen-cli " + m.programVersion + ", " + m.build + ", " + m.compiler);
    out += line("command:", m.commandLine);
    out += line("started:", m.startedUtc);
    return out;
}

ReportValue ThisMachineSection()
{
    // ThisMachineText uses the same record, so the object and the lines of one run agree, the
    // start time included.
    const ThisRunMachine& machine = ThisMachine();
    return MachineSection(machine.description, machine.processor.caches);
}

std::string ThisMachineText()
{
    const ThisRunMachine& machine = ThisMachine();
    return MachineText(machine.description, machine.processor.caches);
}

ReportValue WithThisMachine(const ReportValue& report)
{
    ReportValue withMachine = report;
    // Inserted in front, as adding it in the usual way would put it last. No search is made for an
    // existing machine member, so this is to be applied once per report.
    withMachine.members.insert(withMachine.members.begin(),
                               {std::string(field::kMachine), ThisMachineSection()});
    return withMachine;
}

std::string WithThisMachineText(const std::string& report)
{
    // The machine's text already ends its last line, so the added line break produces the blank
    // line between the two parts.
    return ThisMachineText() + "\n" + report;
}
