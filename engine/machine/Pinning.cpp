// Pinning within the allowed processors; the system call is one file per system.
#include "engine/machine/Pinning.h"

#include "engine/machine/PinningSystem.h"
#include "engine/machine/ThisMachineTopology.h"
#include "engine/machine/TopologyQuestions.h"

std::vector<int> AllowedProcessors()
{
    return ThisMachineTopology().allowed;
}

int AllowedProcessorCount()
{
    return AllowedProcessorCount(ThisMachineTopology());
}

bool PinThisThreadTo(int processor)
{
    // A processor outside the allowed list gives false without reaching PinToProcessor.
    return IsAllowed(ThisMachineTopology(), processor) && PinToProcessor(processor);
}

bool PinCurrentThread(int index)
{
    const std::vector<int>& allowed = ThisMachineTopology().allowed;
    // An empty list would make the modulo below divide by zero.
    if (index < 0 || allowed.empty())
        return false;
    // Indexes past the end wrap: with 2, 3 and 6 allowed, index 4 gives 4 % 3 = 1, processor 3.
    return PinToProcessor(allowed[static_cast<size_t>(index) % allowed.size()]);
}
