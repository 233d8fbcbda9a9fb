// The memory modules as Linux exposes the firmware's SMBIOS table in sysfs; that file is
// usually readable by root alone, and an ordinary user then gets the reason instead.
#include "engine/machine/MemoryModules.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

const char* const kTablePath = "/sys/firmware/dmi/tables/DMI";
const char* const kEntryPointPath = "/sys/firmware/dmi/tables/smbios_entry_point";

// The whole file, or the reason it cannot be read.
bool ReadBytes(const char* path, std::vector<uint8_t>& bytes, std::string& reason)
{
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        reason = std::string(path) + ": " + (errno != 0 ? std::strerror(errno) : "cannot be opened");
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (file.bad()) {
        reason = std::string(path) + ": cannot be read";
        return false;
    }
    return true;
}

}  // namespace

MemoryModuleTable ReadMemoryModules()
{
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!ReadBytes(kTablePath, bytes, reason)) {
        MemoryModuleTable unknown;
        unknown.problem = reason;
        return unknown;
    }
    MemoryModuleTable table = ParseSmbiosMemoryDevices(bytes.data(), bytes.size());
    if (bytes.empty())
        table.problem = std::string(kTablePath) + ": empty";
    std::vector<uint8_t> entryPoint;
    if (ReadBytes(kEntryPointPath, entryPoint, reason))
        table.version = SmbiosEntryPointVersion(entryPoint.data(), entryPoint.size());
    return table;
}
