// Processor numbers and pinning on Windows: the process's affinity mask and
// SetThreadAffinityMask, within the process's processor group.
#include "engine/latency/ProcessorPinning.h"

#include <windows.h>

namespace {

const int kMaskBits = static_cast<int>(sizeof(DWORD_PTR) * 8);

DWORD_PTR ProcessMask()
{
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    return GetProcessAffinityMask(GetCurrentProcess(), &process, &system) ? process : 0;
}

}  // namespace

std::vector<int> AllowedProcessors()
{
    std::vector<int> processors;
    const DWORD_PTR mask = ProcessMask();
    for (int bit = 0; bit < kMaskBits; ++bit) {
        if (mask & (DWORD_PTR(1) << bit))
            processors.push_back(bit);
    }
    return processors;
}

bool PinThisThreadTo(int processor)
{
    if (processor < 0 || processor >= kMaskBits)
        return false;
    const DWORD_PTR bit = DWORD_PTR(1) << processor;
    return (ProcessMask() & bit) != 0 && SetThreadAffinityMask(GetCurrentThread(), bit) != 0;
}
