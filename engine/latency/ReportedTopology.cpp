// The system's account of which processors share a core or a cache (sysfs on Linux), and the
// comparison of the measured groups with it.
#include "engine/latency/ReportedTopology.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

#ifndef _WIN32
std::string ReadLine(const std::string& path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// Whether "0-3,8,10-11" holds 'processor'.
bool ListHolds(const std::string& list, int processor)
{
    std::stringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) {
        int first = -1, last = -1;
        const int read = std::sscanf(item.c_str(), "%d-%d", &first, &last);
        if (read == 1)
            last = first;
        if (read >= 1 && processor >= first && processor <= last)
            return true;
    }
    return false;
}
#endif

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

SharedLevel ReportedSharing(int a, int b)
{
#ifdef _WIN32
    (void)a;
    (void)b;
    return SharedLevel::Unknown;
#else
    const std::string cpu = "/sys/devices/system/cpu/cpu" + std::to_string(a);
    const std::string siblings = ReadLine(cpu + "/topology/thread_siblings_list");
    if (!siblings.empty() && ListHolds(siblings, b))
        return SharedLevel::Core;
    bool told = !siblings.empty();
    SharedLevel closest = SharedLevel::Apart;
    for (int index = 0; index < 16; ++index) {
        const std::string cache = cpu + "/cache/index" + std::to_string(index);
        const std::string level = ReadLine(cache + "/level");
        if (level.empty())
            break;
        if (ReadLine(cache + "/type") == "Instruction")
            continue;
        const std::string shared = ReadLine(cache + "/shared_cpu_list");
        told = told || !shared.empty();
        if (level == "2" && ListHolds(shared, b))
            closest = SharedLevel::L2;
        else if (level == "3" && ListHolds(shared, b) && closest != SharedLevel::L2)
            closest = SharedLevel::L3;
    }
    return told ? closest : SharedLevel::Unknown;
#endif
}

std::vector<std::vector<int>> ReportedGroups(const std::vector<int>& processors, SharedLevel level,
                                             const SharingQuestion& sharing)
{
    std::vector<std::vector<int>> groups;
    std::vector<bool> placed(processors.size(), false);
    for (size_t leader = 0; leader < processors.size(); ++leader) {
        if (placed[leader])
            continue;
        placed[leader] = true;
        groups.push_back({processors[leader]});
        for (size_t other = leader + 1; other < processors.size(); ++other) {
            const SharedLevel shared = sharing(processors[leader], processors[other]);
            if (shared == SharedLevel::Unknown)
                return {};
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
    beside.known = !beside.lastLevel.empty();
    if (!beside.known) {
        beside.sentence = "the system reports no topology for these processors to set the groups beside";
        return beside;
    }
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
