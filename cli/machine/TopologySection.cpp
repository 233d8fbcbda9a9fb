// The model's object and lines: numbers and lists only, no questions beyond the model's own.
#include "cli/machine/TopologySection.h"

#include "engine/machine/ProcessorInfo.h"
#include "engine/machine/TopologyQuestions.h"
#include "report/ReportFields.h"

namespace {

using Layout = ReportValue::Layout;

// An empty list is written as an empty array, unlike the counts, where 0 becomes null.
ReportValue NumberList(const std::vector<int>& numbers)
{
    ReportValue list = ReportValue::Array(Layout::Compact);
    for (int number : numbers)
        list.Add(ReportValue::Whole(number));
    return list;
}

// A count of 0 stands for "not known" here, since a running machine has at least one package, core
// and thread.
ReportValue CountOrNull(size_t count)
{
    return count > 0 ? ReportValue::Whole(static_cast<int64_t>(count)) : ReportValue::Null();
}

// One entry for each level and kind that SummariseCaches gives, each with the processor lists of
// its own caches. Four L2 caches shared by two processors each could give the instances
// [[0,1],[2,3],[4,5],[6,7]], so the number of caches is the length of that list.
ReportValue CacheLevels(const MachineTopology& topology)
{
    ReportValue levels = ReportValue::Array(Layout::Lines);
    for (const CacheLevelSummary& summary : SummariseCaches(topology)) {
        ReportValue instances = ReportValue::Array(Layout::Compact);
        // Level and kind must both match, because a data and an instruction cache can share a
        // level and would otherwise end up in one entry.
        for (const TopologyCache& cache : topology.caches)
            if (cache.level == summary.level && cache.kind == summary.kind)
                instances.Add(NumberList(cache.processors));
        levels.Add(ReportValue::Object()
                       .Add(field::kLevel, ReportValue::Whole(summary.level))
                       .Add(field::kType, ReportValue::Text(CacheKindName(summary.kind)))
                       .Add(field::kSizeBytes, summary.sizeBytes > 0
                                                   ? ReportValue::Whole(static_cast<int64_t>(summary.sizeBytes))
                                                   : ReportValue::Null())
                       .Add(field::kInstances, instances));
    }
    return levels;
}

// A memory size of 0 is written as null, so a node without a known size differs from one with a
// measured size.
ReportValue Nodes(const MachineTopology& topology)
{
    ReportValue nodes = ReportValue::Array(Layout::Lines);
    for (const TopologyNode& node : topology.nodes)
        nodes.Add(ReportValue::Object()
                      .Add(field::kNode, ReportValue::Whole(node.number))
                      .Add(field::kProcessors, NumberList(node.processors))
                      .Add(field::kMemoryBytes, node.memoryBytes > 0
                                                    ? ReportValue::Whole(static_cast<int64_t>(node.memoryBytes))
                                                    : ReportValue::Null()));
    return nodes;
}

// A negative efficiency means none is known, while 0 is a valid value and is written. This differs
// from the sizes and counts in this object, where 0 is the unknown.
ReportValue Kinds(const MachineTopology& topology)
{
    ReportValue kinds = ReportValue::Array(Layout::Lines);
    for (const TopologyKind& kind : topology.kinds)
        kinds.Add(ReportValue::Object()
                      .Add(field::kEfficiency, kind.efficiency >= 0 ? ReportValue::Whole(kind.efficiency)
                                                                    : ReportValue::Null())
                      .Add(field::kName, kind.name.empty() ? ReportValue::Null()
                                                           : ReportValue::Text(kind.name))
                      .Add(field::kProcessors, NumberList(kind.processors)));
    return kinds;
}

// Just 1 takes the singular: "1 core", but "0 cores" and "8 cores".
std::string Counted(size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Gives text like "L1d 32 KiB: 8 instances, 2 processors each; L3 16 MiB: 1 instance, 16
// processors each". A cache of unknown size keeps its entry without the size.
std::string SharingText(const MachineTopology& topology)
{
    std::string text;
    for (const CacheLevelSummary& s : SummariseCaches(topology)) {
        // A cache that holds neither data alone nor instructions alone gets no letter, as in "L3".
        const char* kind = s.kind == CacheKind::Data ? "d" : s.kind == CacheKind::Instruction ? "i" : "";
        text += (text.empty() ? "" : "; ") + std::string("L") + std::to_string(s.level) + kind +
                (s.sizeBytes > 0 ? " " + BinarySize(s.sizeBytes) : std::string()) + ": " +
                Counted(static_cast<size_t>(s.instances), "instance", "instances") + ", " +
                Counted(static_cast<size_t>(s.processorsEach), "processor", "processors") + " each";
    }
    return text.empty() ? std::string("not reported") : text;
}

}  // namespace

// Uses the larger unit when it divides the size exactly, so nothing is rounded: 1310720 bytes is
// not a whole number of MiB and gives "1280 KiB", and 1000 gives "1000 bytes". Zero divides evenly
// by everything, so it is excluded by the tests and gives "0 bytes". MiB is the largest unit: 2^30
// bytes give "1024 MiB".
std::string BinarySize(uint64_t bytes)
{
    if (bytes > 0 && bytes % (uint64_t(1) << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes > 0 && bytes % 1024 == 0)
        return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

// Does not check whether a topology was read; MachineSection calls it when the source is not empty
// and writes null otherwise.
ReportValue TopologyValue(const MachineTopology& t)
{
    return ReportValue::Object(Layout::Lines)
        .Add(field::kTopologySource, ReportValue::Text(t.source))
        .Add(field::kProcessors, NumberList(t.processors))
        .Add(field::kAllowedProcessors, NumberList(t.allowed))
        .Add(field::kPackages, CountOrNull(static_cast<size_t>(t.packages)))
        .Add(field::kCores, CountOrNull(t.cores.size()))
        .Add(field::kThreadsPerCore, CountOrNull(static_cast<size_t>(MostThreadsPerCore(t))))
        .Add(field::kCaches, CacheLevels(t))
        .Add(field::kNodes, Nodes(t))
        .Add(field::kKinds, Kinds(t));
}

std::vector<std::pair<std::string, std::string>> TopologyLines(const MachineTopology& t)
{
    // Built from parts that drop out when unknown, each bringing its own trailing comma. In full
    // it starts like "1 package, 8 cores of up to 2 threads, 4 of 16 processors allowed".
    std::string shape;
    if (t.packages > 0)
        shape += Counted(static_cast<size_t>(t.packages), "package", "packages") + ", ";
    if (!t.cores.empty())
        shape += Counted(t.cores.size(), "core", "cores") + " of up to " +
                 Counted(static_cast<size_t>(MostThreadsPerCore(t)), "thread", "threads") + ", ";
    // The singular or plural follows the total, not the allowed count, and the list in brackets
    // names the allowed processors.
    shape += std::to_string(t.allowed.size()) + " of " +
             Counted(t.processors.size(), "processor", "processors") + " allowed (" +
             ProcessorListText(t.allowed) + ")";
    // The topology, sharing and nodes lines are present in every result, with "not reported" where
    // caches or nodes are missing.
    std::vector<std::pair<std::string, std::string>> lines = {
        {"topology:", shape + ", from " + t.source}, {"sharing:", SharingText(t)}};
    std::string nodes;
    // Memory is cut to whole MiB and left out when it is 0, so a node may show its processors
    // alone.
    for (const TopologyNode& node : t.nodes)
        nodes += (nodes.empty() ? "" : "; ") + std::string("node ") + std::to_string(node.number) +
                 ": " + ProcessorListText(node.processors) +
                 (node.memoryBytes > 0 ? ", " + std::to_string(node.memoryBytes >> 20) + " MiB"
                                       : std::string());
    lines.push_back({"nodes:", nodes.empty() ? std::string("not reported") : nodes});
    std::string kinds;
    // A kind without a name is called "kind", and its efficiency, when known, tells it from the
    // others, as in "kind (efficiency 1)".
    for (const TopologyKind& kind : t.kinds)
        kinds += (kinds.empty() ? "" : "; ") + (kind.name.empty() ? std::string("kind") : kind.name) +
                 (kind.efficiency >= 0 ? " (efficiency " + std::to_string(kind.efficiency) + ")"
                                       : std::string()) +
                 ": " + ProcessorListText(kind.processors);
    // Unlike the other lines, this one is dropped when there is nothing to list.
    if (!kinds.empty())
        lines.push_back({"kinds:", kinds});
    return lines;
}
