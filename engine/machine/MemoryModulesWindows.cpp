// The memory modules as Windows hands over the firmware's SMBIOS table (the 'RSMB'
// provider, any user may ask); looked up at run time, since Windows XP before SP2 lacks it.
#include "engine/machine/MemoryModules.h"

#include <windows.h>

namespace {

typedef UINT(WINAPI* GetFirmwareTableFn)(DWORD, DWORD, PVOID, DWORD);

const DWORD kRawSmbiosProvider = 'R' << 24 | 'S' << 16 | 'M' << 8 | 'B';

MemoryModuleTable Unknown(const std::string& reason)
{
    MemoryModuleTable table;
    table.problem = reason;
    return table;
}

}  // namespace

MemoryModuleTable ReadMemoryModules()
{
    HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    GetFirmwareTableFn getTable = kernel ? reinterpret_cast<GetFirmwareTableFn>(reinterpret_cast<void*>(
                                               ::GetProcAddress(kernel, "GetSystemFirmwareTable")))
                                         : nullptr;
    if (!getTable)
        return Unknown("this Windows has no GetSystemFirmwareTable");
    // The table may change size between the two calls; ask again while it grows.
    std::vector<uint8_t> bytes;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const UINT needed = getTable(kRawSmbiosProvider, 0, nullptr, 0);
        if (needed == 0)
            return Unknown("GetSystemFirmwareTable('RSMB') gives nothing (error " +
                           std::to_string(::GetLastError()) + ")");
        bytes.assign(needed, 0);
        const UINT written = getTable(kRawSmbiosProvider, 0, bytes.data(), needed);
        if (written == 0)
            return Unknown("GetSystemFirmwareTable('RSMB') fails (error " +
                           std::to_string(::GetLastError()) + ")");
        if (written <= needed) {
            bytes.resize(written);
            return ParseRawSmbiosData(bytes.data(), bytes.size());
        }
    }
    return Unknown("GetSystemFirmwareTable('RSMB') keeps growing");
}
