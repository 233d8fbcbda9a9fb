// The machine as Windows shows it to any user; functions that older versions lack are
// looked up at run time. Under Wine, its own and its host's versions too.
#include "engine/machine/OperatingSystemFacts.h"

#include <windows.h>

namespace {

// Fills OperatingSystemFacts from the Windows API and leaves a field unset where the system gives
// no answer. Functions that may be absent go through Lookup, whose callers test the pointer before
// they call it. ReadOperatingSystemFacts takes the version first, because the Wine step extends
// the os text and may replace the kernel text built from it. Processor counts, memory and NUMA
// nodes follow, independent of each other.
template <typename Function>
Function Lookup(const wchar_t* module, const char* name)
{
    // Finds only modules already loaded and takes no reference, so there is nothing to free.
    HMODULE handle = ::GetModuleHandleW(module);
    return handle ? reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(handle, name)))
                  : nullptr;
}

// RtlGetVersion tells the true version; GetVersionEx may be told a compatible older one.
std::optional<OSVERSIONINFOW> WindowsVersion()
{
    OSVERSIONINFOW version = {};
    // The size tells the callee which structure it was given, so it must be set before either
    // call.
    version.dwOSVersionInfoSize = sizeof version;
    typedef LONG(WINAPI * RtlGetVersionFn)(OSVERSIONINFOW*);
    if (RtlGetVersionFn rtlGetVersion = Lookup<RtlGetVersionFn>(L"ntdll.dll", "RtlGetVersion"))
        if (rtlGetVersion(&version) == 0)
            return version;
    if (::GetVersionExW(&version))
        return version;
    return std::nullopt;
}

std::optional<int> NumaNodes()
{
    typedef BOOL(WINAPI * HighestNodeFn)(PULONG);
    HighestNodeFn highestNode = Lookup<HighestNodeFn>(L"kernel32.dll", "GetNumaHighestNodeNumber");
    ULONG highest = 0;
    if (!highestNode || !highestNode(&highest))
        return std::nullopt;
    // Nodes are numbered from 0, so a highest number of 0 means one node.
    return static_cast<int>(highest) + 1;
}

}  // namespace

OperatingSystemFacts ReadOperatingSystemFacts()
{
    OperatingSystemFacts facts;
    if (const std::optional<OSVERSIONINFOW> version = WindowsVersion()) {
        const std::string number = std::to_string(version->dwMajorVersion) + "." +
                                   std::to_string(version->dwMinorVersion);
        facts.os = "Windows " + number + " build " + std::to_string(version->dwBuildNumber);
        facts.kernel = "Windows NT " + number + "." + std::to_string(version->dwBuildNumber);
    }
    // Wine says so through exports of its own ntdll; Windows has none.
    typedef const char*(__cdecl * WineVersionFn)();
    typedef void(__cdecl * WineHostFn)(const char**, const char**);
    if (WineVersionFn wineVersion = Lookup<WineVersionFn>(L"ntdll.dll", "wine_get_version")) {
        facts.os = facts.os.value_or("Windows") + " under Wine " + wineVersion();
        if (WineHostFn host = Lookup<WineHostFn>(L"ntdll.dll", "wine_get_host_version")) {
            const char* system = nullptr;
            const char* release = nullptr;
            host(&system, &release);
            if (system && release)
                facts.kernel = std::string(system) + " " + release;
        }
    }

    SYSTEM_INFO system = {};
    ::GetSystemInfo(&system);
    if (system.dwNumberOfProcessors > 0)
        facts.logicalProcessors = static_cast<int>(system.dwNumberOfProcessors);

    MEMORYSTATUSEX memory = {};
    memory.dwLength = sizeof memory;
    if (::GlobalMemoryStatusEx(&memory) && memory.ullTotalPhys > 0)
        facts.memoryMB = memory.ullTotalPhys >> 20;
    facts.numaNodes = NumaNodes();
    return facts;
}
