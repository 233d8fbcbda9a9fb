// Memory on a node through hwloc's binding, and its pages' place as the kernel reports it.
#include "engine/numa/NodeMemory.h"

#include <hwloc.h>

#include "engine/memory/FreshMemory.h"

namespace {

// One topology for the process, loaded on first use (thread-safe static), never destroyed:
// threads may still ask while the program ends.
hwloc_topology_t Topology()
{
    static hwloc_topology_t topology = [] {
        hwloc_topology_t loaded = nullptr;
        if (hwloc_topology_init(&loaded) != 0)
            return static_cast<hwloc_topology_t>(nullptr);
        if (hwloc_topology_load(loaded) != 0) {
            hwloc_topology_destroy(loaded);
            return static_cast<hwloc_topology_t>(nullptr);
        }
        return loaded;
    }();
    return topology;
}

}  // namespace

void* MapFreshBlockOnNode(size_t bytes, int node)
{
    // A fresh mapping, bound before its first write: the pages are placed when they come in.
    // Where the binding is refused (no NUMA support, a sandbox) the mapping stays unbound:
    // NodeHoldingPages then says where its pages went, and the figure is never claimed.
    void* block = MapFreshBlock(bytes);
    hwloc_topology_t topology = Topology();
    if (!block || !topology || node < 0)
        return block;
    if (hwloc_bitmap_t nodes = hwloc_bitmap_alloc()) {
        hwloc_bitmap_only(nodes, static_cast<unsigned>(node));
        hwloc_set_area_membind(topology, block, bytes, nodes, HWLOC_MEMBIND_BIND,
                               HWLOC_MEMBIND_STRICT | HWLOC_MEMBIND_BYNODESET);
        hwloc_bitmap_free(nodes);
    }
    return block;
}

int NodeHoldingPages(const void* block, size_t bytes)
{
    hwloc_topology_t topology = Topology();
    if (!topology || !block || bytes == 0)
        return -1;
    hwloc_bitmap_t nodes = hwloc_bitmap_alloc();
    if (!nodes)
        return -1;
    int holder = -1;
    // The union of the nodes of every page (move_pages without a target, inside hwloc).
    if (hwloc_get_area_memlocation(topology, block, bytes, nodes, HWLOC_MEMBIND_BYNODESET) == 0 &&
        hwloc_bitmap_weight(nodes) == 1)
        holder = hwloc_bitmap_first(nodes);
    hwloc_bitmap_free(nodes);
    return holder;
}
