// Filling the machine's model from hwloc: a thin copy of what hwloc found, no questions.
#include "engine/machine/TopologyHwloc.h"

#include <hwloc.h>

#include <functional>

namespace {

// A null set, which hwloc has for objects without processors, gives an empty list just as an empty
// set does. The numbers come out ascending.
std::vector<int> Numbers(hwloc_const_bitmap_t set)
{
    std::vector<int> numbers;
    if (set == nullptr || hwloc_bitmap_iszero(set))
        return numbers;
    int i = 0;
    hwloc_bitmap_foreach_begin(i, set) {
        numbers.push_back(i);
    }
    hwloc_bitmap_foreach_end();
    return numbers;
}

// Owns one topology and one bitmap for the time of one read.
struct Loaded
{
    // Stays null until hwloc_topology_init succeeds, so that the destructor destroys only a
    // topology that exists. Every return from Load releases both members this way.
    hwloc_topology_t topology = nullptr;
    hwloc_bitmap_t scratch = hwloc_bitmap_alloc();
    ~Loaded()
    {
        hwloc_bitmap_free(scratch);
        if (topology)
            hwloc_topology_destroy(topology);
    }
};

// HWLOC_VERSION is a string literal joined on at compile time: the version of the headers the
// program was built with. The result is never empty, which ReadMachineTopology relies on to tell
// success from failure.
std::string Source()
{
    return "hwloc " HWLOC_VERSION;
}

CacheKind KindOf(hwloc_obj_cache_type_e type)
{
    switch (type) {
    case HWLOC_OBJ_CACHE_DATA:        return CacheKind::Data;
    case HWLOC_OBJ_CACHE_INSTRUCTION: return CacheKind::Instruction;
    default:                          return CacheKind::Unified;
    }
}

void ForEach(hwloc_topology_t topology, hwloc_obj_type_t type,
             const std::function<void(hwloc_obj_t)>& visit)
{
    // A null predecessor asks for the first object of the type; a null answer ends the walk, at
    // once when the machine has none.
    for (hwloc_obj_t obj = hwloc_get_next_obj_by_type(topology, type, nullptr); obj != nullptr;
         obj = hwloc_get_next_obj_by_type(topology, type, obj))
        visit(obj);
}

void ReadKinds(hwloc_topology_t topology, hwloc_bitmap_t scratch, MachineTopology& machine)
{
    // The count is negative on an error, and the test below covers that too.
    const int count = hwloc_cpukinds_get_nr(topology, 0);
    if (count < 2)
        return;  // one kind is no distinction
    for (int i = 0; i < count; ++i) {
        TopologyKind kind;
        unsigned infoCount = 0;
        struct hwloc_info_s* infos = nullptr;
        // Overwrites 'scratch' with the processors of this kind, so whatever it held before must
        // already have been copied out.
        if (hwloc_cpukinds_get_info(topology, static_cast<unsigned>(i), scratch, &kind.efficiency,
                                    &infoCount, &infos, 0) != 0)
            continue;
        for (unsigned k = 0; k < infoCount; ++k)
            if (std::string(infos[k].name) == "CoreType")
                kind.name = infos[k].value;
        kind.processors = Numbers(scratch);
        machine.kinds.push_back(kind);
    }
}

// 'binding' narrows the allowed set: the process's affinity, on this system only.
MachineTopology Fill(hwloc_topology_t topology, hwloc_bitmap_t scratch, bool narrowToBinding)
{
    MachineTopology machine;
    machine.source = Source();
    machine.processors = Numbers(hwloc_topology_get_topology_cpuset(topology));
    // Works on a copy, because the allowed set belongs to the topology and must not be changed.
    // The topology is loaded with disallowed processors included, so its own set is the wider one.
    hwloc_bitmap_copy(scratch, hwloc_topology_get_allowed_cpuset(topology));
    hwloc_bitmap_and(scratch, scratch, hwloc_topology_get_topology_cpuset(topology));
    if (narrowToBinding) {
        hwloc_bitmap_t bound = hwloc_bitmap_alloc();
        // The binding of the whole process is asked first, that of the calling thread only when
        // this fails. When both fail the allowed set stays as hwloc gave it.
        if (hwloc_get_cpubind(topology, bound, HWLOC_CPUBIND_PROCESS) == 0 ||
            hwloc_get_cpubind(topology, bound, HWLOC_CPUBIND_THREAD) == 0)
            hwloc_bitmap_and(scratch, scratch, bound);
        hwloc_bitmap_free(bound);
    }
    // Has to come before ReadKinds, which reuses 'scratch'.
    machine.allowed = Numbers(scratch);

    machine.packages = hwloc_get_nbobjs_by_type(topology, HWLOC_OBJ_PACKAGE);
    ForEach(topology, HWLOC_OBJ_CORE, [&](hwloc_obj_t core) {
        // A core without a package above it is counted to package 0.
        const hwloc_obj_t package = hwloc_get_ancestor_obj_by_type(topology, HWLOC_OBJ_PACKAGE, core);
        machine.cores.push_back({package ? static_cast<int>(package->logical_index) : 0,
                                 Numbers(core->cpuset)});
    });
    // The types are listed level by level, so the model's caches come in ascending level, data or
    // unified ahead of instruction.
    for (hwloc_obj_type_t type : {HWLOC_OBJ_L1CACHE, HWLOC_OBJ_L1ICACHE, HWLOC_OBJ_L2CACHE,
                                  HWLOC_OBJ_L2ICACHE, HWLOC_OBJ_L3CACHE, HWLOC_OBJ_L3ICACHE,
                                  HWLOC_OBJ_L4CACHE, HWLOC_OBJ_L5CACHE})
        ForEach(topology, type, [&](hwloc_obj_t cache) {
            machine.caches.push_back({static_cast<int>(cache->attr->cache.depth),
                                      KindOf(cache->attr->cache.type), cache->attr->cache.size,
                                      Numbers(cache->cpuset)});
        });
    // Nodes carry the system's own number, unlike packages, which carry hwloc's logical index.
    ForEach(topology, HWLOC_OBJ_NUMANODE, [&](hwloc_obj_t node) {
        machine.nodes.push_back({static_cast<int>(node->os_index), Numbers(node->cpuset),
                                 node->attr->numanode.local_memory});
    });
    ReadKinds(topology, scratch, machine);
    return machine;
}

// Loads a topology that 'configure' points at; an empty model when hwloc refuses.
MachineTopology Load(const std::function<int(hwloc_topology_t)>& configure, bool thisSystem)
{
    Loaded loaded;
    // The scratch bitmap is tested first, so hwloc_topology_init is not reached without one.
    if (loaded.scratch == nullptr || hwloc_topology_init(&loaded.topology) != 0) {
        loaded.topology = nullptr;
        return {};
    }
    // Keep what the process may not use, so that the model tells both.
    // Instruction caches too: hwloc leaves them out unless asked.
    if (hwloc_topology_set_flags(loaded.topology, HWLOC_TOPOLOGY_FLAG_INCLUDE_DISALLOWED) != 0 ||
        hwloc_topology_set_icache_types_filter(loaded.topology, HWLOC_TYPE_FILTER_KEEP_ALL) != 0 ||
        configure(loaded.topology) != 0 || hwloc_topology_load(loaded.topology) != 0)
        return {};
    // Fill copies all it needs into the model, which therefore outlives 'loaded' and the topology
    // destroyed on return.
    return Fill(loaded.topology, loaded.scratch, thisSystem);
}

}  // namespace

// Builds a model from hwloc's description language, for example "pack:2 core:4 pu:2" for 2 * 4 * 2
// = 16 processors. The binding of this process says nothing about such a machine, so the allowed
// set is not narrowed.
MachineTopology TopologyFromSynthetic(const std::string& description)
{
    return Load([&](hwloc_topology_t t) { return hwloc_topology_set_synthetic(t, description.c_str()); },
                false);
}

// The same for a machine saved as an hwloc XML file; an unreadable file gives the empty model.
MachineTopology TopologyFromXml(const std::string& path)
{
    return Load([&](hwloc_topology_t t) { return hwloc_topology_set_xml(t, path.c_str()); }, false);
}

MachineTopology TopologyOfThisSystem()
{
    // Nothing to configure: hwloc looks at the running machine by default. Here the process's
    // binding does narrow the allowed set.
    return Load([](hwloc_topology_t) { return 0; }, true);
}
