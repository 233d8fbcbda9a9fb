// This machine's model on Linux: hwloc, or the process's affinity when hwloc fails.
#include "engine/machine/ThisMachineTopology.h"

#include <sched.h>

#include "engine/machine/TopologyHwloc.h"

namespace {

// Fills only the processor lists; cores, caches and nodes stay empty, and questions about them
// must cope with that.
MachineTopology FromAffinity()
{
    MachineTopology machine;
    machine.source = "sched_getaffinity";
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &allowed))
                machine.allowed.push_back(cpu);
    machine.processors = machine.allowed;
    return machine;
}

}  // namespace

MachineTopology ReadMachineTopology()
{
    MachineTopology machine = TopologyOfThisSystem();
    // An empty source marks a failed hwloc read. A model without allowed processors is replaced as
    // a whole, not patched.
    return machine.source.empty() || machine.allowed.empty() ? FromAffinity() : machine;
}
