// The machine model's account of which processors share a core or a cache, and the
// comparison of the measured groups with it.
#include "engine/latency/ReportedTopology.h"

#include <algorithm>

#include "engine/machine/TopologyQuestions.h"

namespace {

// Builds the groups of processors that the machine's model implies and words how the measured
// latency groups compare with them. SharingInModel answers for one pair. ReportedGroups puts such
// a question, passed in as a function, to pairs and gathers the groups at one level.
// CompareWithReported first asks for the last-level groups, whose emptiness means the system is
// silent, and then tries the levels from the closest outwards. The code relies on the order of
// SharedLevel's values, from closest to farthest.
const char* LevelName(SharedLevel level)
{
    switch (level) {
    case SharedLevel::Core: return "core";
    case SharedLevel::L2:   return "L2";
    case SharedLevel::L3:   return "L3";
    default:                return "";
    }
}

std::string GroupsText(const std::vector<std::vector<int>>& groups)
{
    std::string out;
    for (const std::vector<int>& group : groups)
        out += (out.empty() ? "" : " ") + std::string("{") + ProcessorRanges(group) + "}";
    return out;
}

}  // namespace

SharedLevel SharingInModel(const MachineTopology& topology, int a, int b)
{
    // A binary search, so the model's processor lists must be in ascending order; an unsorted list
    // could miss a processor it holds.
    const auto holds = [](const std::vector<int>& processors, int p) {
        return std::binary_search(processors.begin(), processors.end(), p);
    };
    bool coreKnown = false;
    for (const TopologyCore& core : topology.cores)
        coreKnown = coreKnown || holds(core.processors, a);
    if (coreKnown && holds(SmtSiblings(topology, a), b))
        return SharedLevel::Core;
    const std::vector<int> l2 = SharingCache(topology, 2, a);
    const std::vector<int> l3 = SharingCache(topology, 3, a);
    // Only what is known of 'a' decides Unknown. When 'a' is known and 'b' is in none of its
    // lists, the answer is Apart, even if the model has no entry for 'b'.
    if (!coreKnown && l2.empty() && l3.empty())
        return SharedLevel::Unknown;
    if (holds(l2, b))
        return SharedLevel::L2;
    if (holds(l3, b))
        return SharedLevel::L3;
    return SharedLevel::Apart;
}

std::vector<std::vector<int>> ReportedGroups(const std::vector<int>& processors, SharedLevel level,
                                             const SharingQuestion& sharing)
{
    std::vector<std::vector<int>> groups;
    std::vector<bool> placed(processors.size(), false);
    // The first processor not yet placed leads a new group, and later ones are compared with that
    // leader alone. If 0 and 2 share a core and 1 and 3 another, {0, 1, 2, 3} at Core gives {0, 2}
    // and {1, 3}.
    for (size_t leader = 0; leader < processors.size(); ++leader) {
        if (placed[leader])
            continue;
        placed[leader] = true;
        groups.push_back({processors[leader]});
        for (size_t other = leader + 1; other < processors.size(); ++other) {
            const SharedLevel shared = sharing(processors[leader], processors[other]);
            // Unknown has the lowest value and would pass the "<=" below as the closest relation,
            // so it must be dealt with first. One such answer discards the groups already built.
            if (shared == SharedLevel::Unknown)
                return {};
            // At level L2 this accepts Core and L2 and refuses L3 and Apart.
            if (!placed[other] && shared <= level) {
                placed[other] = true;
                groups.back().push_back(processors[other]);
            }
        }
    }
    return groups;
}

TopologyBeside CompareWithReported(const LatencyGroups& measured, const std::vector<int>& processors,
                                   const SharingQuestion& sharing)
{
    TopologyBeside beside;
    std::vector<std::vector<int>> groups;
    for (const LatencyGroup& group : measured.groups)
        groups.push_back(group.processors);
    beside.lastLevel = ReportedGroups(processors, SharedLevel::L3, sharing);
    // An empty processor list also ends here as not known.
    beside.known = !beside.lastLevel.empty();
    if (!beside.known) {
        beside.sentence = "the system reports no topology for these processors to set the groups beside";
        return beside;
    }
    // Closest level first: where each core has its own L2, the core and L2 groups are equal and
    // "core" is named. The equality is exact, so the order of the groups and of their members
    // counts too.
    for (SharedLevel level : {SharedLevel::Core, SharedLevel::L2, SharedLevel::L3})
        if (ReportedGroups(processors, level, sharing) == groups) {
            beside.agreesAt = LevelName(level);
            break;
        }
    const std::string reported = beside.lastLevel.size() == 1
                                     ? "one last-level cache domain " + GroupsText(beside.lastLevel)
                                     : std::to_string(beside.lastLevel.size()) + " last-level cache domains " +
                                           GroupsText(beside.lastLevel);
    if (!beside.agreesAt.empty())
        beside.sentence = "the measured groups are the processors that share one " + beside.agreesAt +
                          " as the system reports it (" + reported + ")";
    else
        beside.sentence = "the system reports " + reported + ": the measured groups " + GroupsText(groups) +
                          " disagree with it";
    return beside;
}
