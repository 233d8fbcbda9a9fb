// This machine's model, read once.
#include "engine/machine/ThisMachineTopology.h"

const MachineTopology& ThisMachineTopology()
{
    static const MachineTopology machine = ReadMachineTopology();
    return machine;
}
