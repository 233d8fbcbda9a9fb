// The machine as Linux shows it to any user: /proc, sysfs, os-release, uname and sysconf.
#include "engine/machine/OperatingSystemFacts.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/machine/MachineTexts.h"

namespace {

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadText(const char* path)
{
    std::ifstream file(path);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    // Reads to the end of the stream and asks for no size, since /proc files report a size of 0.
    // An empty file gives an empty string, not nullopt.
    text << file.rdbuf();
    return text.str();
}

}  // namespace

OperatingSystemFacts ReadOperatingSystemFacts()
{
    OperatingSystemFacts facts;
    utsname name = {};
    const bool named = uname(&name) == 0;
    if (const std::optional<std::string> release = ReadText("/etc/os-release"))
        facts.os = ParseOsReleaseName(*release);
    else if (const std::optional<std::string> fallback = ReadText("/usr/lib/os-release"))
        facts.os = ParseOsReleaseName(*fallback);
    // A readable /etc/os-release rules out the /usr/lib one, whatever it holds; the bare system
    // name from uname steps in only while os is still unset.
    if (!facts.os && named)
        facts.os = std::string(name.sysname);
    if (named)
        facts.kernel = std::string(name.sysname) + " " + name.release;

    if (const std::optional<std::string> cpuinfo = ReadText("/proc/cpuinfo")) {
        const CpuinfoFacts parsed = ParseCpuinfo(*cpuinfo);
        facts.modelName = parsed.modelName;
        facts.microcode = parsed.microcode;
        facts.physicalProcessors = parsed.physicalCores;
    }
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf answers -1 when it cannot tell; the field then stays unset.
    if (online > 0)
        facts.logicalProcessors = static_cast<int>(online);
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    // Both factors are widened before the product, which can exceed a 32-bit long. 4194304 pages
    // of 4096 bytes are 17179869184 bytes, and >> 20 makes that 16384 MB.
    if (pages > 0 && pageSize > 0)
        facts.memoryMB = static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) >> 20;

    if (const std::optional<std::string> nodes = ReadText("/sys/devices/system/node/online"))
        facts.numaNodes = CountListedNumbers(*nodes);
    // The governor of cpu0 stands for the whole machine; without cpufreq the file is absent and
    // the field stays unset.
    if (const std::optional<std::string> governor =
            ReadText("/sys/devices/system/cpu/cpu0/cpufreq/scaling_governor"))
        facts.governor = ParseGovernor(*governor);
    if (const std::optional<std::string> thp = ReadText("/sys/kernel/mm/transparent_hugepage/enabled"))
        facts.thp = ParseThpModeWord(*thp);
    return facts;
}
