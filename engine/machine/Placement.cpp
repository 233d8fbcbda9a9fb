// The placement policies: orders of the allowed processors.
#include "engine/machine/Placement.h"

#include <algorithm>
#include <map>

#include "engine/machine/DecimalText.h"
#include "engine/machine/TopologyQuestions.h"

namespace {

// A number of up to kPlacementProcessorMax, the whole text; false otherwise.
bool ReadProcessorNumber(const std::string& text, int& number)
{
    long read = 0;
    if (!ReadDecimal(text, 4, read) || read > kPlacementProcessorMax)
        return false;
    number = static_cast<int>(read);
    return true;
}

// The domains that share a last-level cache (else a NUMA node, else the whole allowed set),
// each in compact order: one hardware thread of every core first, siblings after.
std::vector<std::vector<int>> Domains(const MachineTopology& topology)
{
    // A domain here is the set of processors that share the highest cache level the model knows.
    std::vector<std::vector<int>> domains = CacheDomains(topology, LastCacheLevel(topology));
    // Without cache domains the NUMA nodes take their place, each cut down to its allowed
    // processors. A node left with none adds no domain, because the sort below reads front() and
    // needs an element there.
    if (domains.empty())
        for (const TopologyNode& node : topology.nodes) {
            std::vector<int> allowed;
            for (int processor : node.processors)
                if (IsAllowed(topology, processor))
                    allowed.push_back(processor);
            if (!allowed.empty())
                domains.push_back(allowed);
        }
    // Allowed processors that no domain names are gathered into one more domain, so that no
    // allowed processor is lost. With neither caches nor nodes in the model this is the whole
    // allowed set.
    std::vector<int> rest;
    for (int processor : topology.allowed)
        if (std::none_of(domains.begin(), domains.end(), [&](const std::vector<int>& d) {
                return std::find(d.begin(), d.end(), processor) != d.end();
            }))
            rest.push_back(processor);
    if (!rest.empty())
        domains.push_back(rest);
    // The domains are put in order by their first processor before the threads inside them are
    // rearranged.
    std::sort(domains.begin(), domains.end(),
              [](const std::vector<int>& a, const std::vector<int>& b) { return a.front() < b.front(); });
    for (std::vector<int>& domain : domains) {
        // A processor's rank among its core's allowed threads: 0 for the first.
        const auto rank = [&](int processor) {
            int r = 0;
            for (int sibling : SmtSiblings(topology, processor))
                if (sibling < processor && IsAllowed(topology, sibling))
                    ++r;
            return r;
        };
        // The sort must be stable: processors of equal rank keep their order. With cores {0,1} and
        // {2,3} the ranks of 0,1,2,3 are 0,1,0,1, which gives 0,2,1,3. A sibling this process may
        // not use does not count, so processor 1 has rank 0 when 0 is not allowed.
        std::stable_sort(domain.begin(), domain.end(),
                         [&](int a, int b) { return rank(a) < rank(b); });
    }
    return domains;
}

// Joins the domains end to end: {0,2,1,3} and {4,6,5,7} give 0,2,1,3,4,6,5,7, so a domain is full,
// siblings included, before the next one starts.
std::vector<int> CompactOrder(const MachineTopology& topology)
{
    std::vector<int> order;
    for (const std::vector<int>& domain : Domains(topology))
        order.insert(order.end(), domain.begin(), domain.end());
    return order;
}

// Interleaves twice, first the domains over the nodes, then the processors over the domains.
// Domains {0,2,1,3} and {4,6,5,7} on two nodes give 0,4,2,6,1,5,3,7.
std::vector<int> SpreadOrder(const MachineTopology& topology)
{
    // The domains of each node, then the nodes taken in turn: node 0's first domain, node 1's
    // first, node 0's second, ...
    std::map<int, std::vector<std::vector<int>>> byNode;
    size_t total = 0;
    for (std::vector<int>& domain : Domains(topology)) {
        // The first processor decides the node of the whole domain. The map keeps the nodes in
        // ascending number, which fixes their turn.
        byNode[NodeOf(topology, domain.front())].push_back(domain);
        ++total;
    }
    std::vector<std::vector<int>> domains;
    // Each domain is taken in exactly one round, so the count reaches 'total' and the loop ends. A
    // node that has run out is passed over: node 0 with A and B and node 1 with C give A, C, B.
    for (size_t round = 0; domains.size() < total; ++round)
        for (const auto& node : byNode)
            if (round < node.second.size())
                domains.push_back(node.second[round]);
    size_t deepest = 0;
    for (const std::vector<int>& domain : domains)
        deepest = std::max(deepest, domain.size());
    std::vector<int> order;
    // Takes the first processor of every domain, then the second of every domain, and so on;
    // shorter domains drop out. As Domains() puts siblings last, they also come late here.
    for (size_t depth = 0; depth < deepest; ++depth)
        for (const std::vector<int>& domain : domains)
            if (depth < domain.size())
                order.push_back(domain[depth]);
    return order;
}

}  // namespace

// Stops at the first fault and leaves in 'processors' what was read up to there, so the list
// counts only when the answer is "".
std::string ParseProcessorList(const std::string& option, const std::string& text,
                               std::vector<int>& processors, const std::string& notAList)
{
    processors.clear();
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos
                                                                                : comma - start);
        // The first dash splits the part: "1-2-3" becomes "1" and "2-3", and the second must then
        // pass as one number.
        const size_t dash = part.find('-');
        int first = 0, last = 0;
        if (dash == std::string::npos ? !ReadProcessorNumber(part, first)
                                      : !ReadProcessorNumber(part.substr(0, dash), first) ||
                                            !ReadProcessorNumber(part.substr(dash + 1), last))
            return notAList + " (processors are numbered 0 to " + std::to_string(kPlacementProcessorMax) + ")";
        if (dash == std::string::npos)
            last = first;
        if (last < first)
            return option + ": the range " + part + " runs backwards";
        // The search covers earlier parts as well as this range: in "0-3,2" the 2 is found among
        // 0,1,2,3 and refused. It stays short because at most 4096 different numbers can be in the
        // list.
        for (int processor = first; processor <= last; ++processor) {
            if (std::find(processors.begin(), processors.end(), processor) != processors.end())
                return option + ": processor " + std::to_string(processor) + " is named twice";
            processors.push_back(processor);
        }
        if (comma == std::string::npos)
            return "";
        start = comma + 1;
    }
}

std::string ParsePlacement(const std::string& text, Placement& placement)
{
    // Starts from a fresh placement, so that no processors of an earlier reading remain under a
    // new policy.
    placement = Placement();
    if (text == "compact" || text == "spread") {
        placement.policy = text == "compact" ? Placement::Policy::Compact : Placement::Policy::Spread;
        return "";
    }
    // The policy is List even when the text then fails to parse; the returned sentence is the only
    // sign of failure.
    placement.policy = Placement::Policy::List;
    return ParseProcessorList("--placement", text, placement.processors,
                              "--placement: \"" + text +
                                  "\" is not compact, spread or a list of processors like 0-3,8");
}

std::string PlacementRefusal(const Placement& placement, const MachineTopology& topology, int threads)
{
    // Only a list can be refused: the other orders are built from the allowed processors and start
    // again when the threads outnumber them.
    if (placement.policy != Placement::Policy::List)
        return "";
    for (int processor : placement.processors)
        if (!IsAllowed(topology, processor))
            return "--placement: processor " + std::to_string(processor) +
                   " is not one this process may use (" + ProcessorListText(topology.allowed) + ")";
    // ParseProcessorList admits no number twice, so with enough entries every thread has a
    // processor to itself.
    if (threads > static_cast<int>(placement.processors.size()))
        return "--placement: " + std::to_string(threads) + " threads, but the list names " +
               std::to_string(placement.processors.size()) + " processor" +
               (placement.processors.size() == 1 ? "" : "s");
    return "";
}

std::vector<int> PlaceThreads(const Placement& placement, const MachineTopology& topology, int threads)
{
    const std::vector<int> order = placement.policy == Placement::Policy::List    ? placement.processors
                                 : placement.policy == Placement::Policy::Compact ? CompactOrder(topology)
                                 : placement.policy == Placement::Policy::Spread  ? SpreadOrder(topology)
                                                                                  : topology.allowed;
    std::vector<int> processors;
    // An empty order would make the remainder below a division by zero.
    if (order.empty())
        return processors;
    // Four processors 0,2,1,3 and six threads give 0,2,1,3,0,2. A list that PlacementRefusal has
    // passed never wraps round.
    for (int i = 0; i < threads; ++i)
        processors.push_back(order[static_cast<size_t>(i) % order.size()]);
    return processors;
}

const char* PlacementPolicyName(Placement::Policy policy)
{
    switch (policy) {
    case Placement::Policy::Compact: return "compact";
    case Placement::Policy::Spread:  return "spread";
    case Placement::Policy::List:    return "list";
    default:                         return "in order";
    }
}
