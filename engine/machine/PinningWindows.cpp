// Pinning on Windows: SetThreadAffinityMask within the process's processor group.
#include "engine/machine/PinningSystem.h"

#include <windows.h>

bool PinToProcessor(int processor)
{
    const int maskBits = static_cast<int>(sizeof(DWORD_PTR) * 8);
    if (processor < 0 || processor >= maskBits)
        return false;
    return SetThreadAffinityMask(GetCurrentThread(), DWORD_PTR(1) << processor) != 0;
}
