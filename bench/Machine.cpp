// The machine the figures come from: processor and caches, operating system, Wine.
#include "bench/Sections.h"

#include "engine/machine/ProcessorInfo.h"
#include "engine/Clock.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/utsname.h>
#endif

namespace {

// Describes the machine in four labelled lines: processor, caches, system and clock.
// MachineSection gathers the parts and puts a fallback text where the brand or the cache list is
// empty. The system line comes from OperatingSystem, which asks ntdll for a Wine version on
// Windows and uname elsewhere, giving "unknown" if uname fails.
std::string OperatingSystem()
{
#ifdef _WIN32
    std::string system = "Windows";
    // Wine says so through an export of its own ntdll; Windows has none.
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    typedef const char*(__cdecl * WineVersionFn)();
    WineVersionFn wineVersion = ntdll ? reinterpret_cast<WineVersionFn>(reinterpret_cast<void*>(
                                            ::GetProcAddress(ntdll, "wine_get_version")))
                                      : nullptr;
    if (wineVersion)
        system += " API under Wine " + std::string(wineVersion());
    // The pointer size tells how this program was built, not what the system is: a 32-bit build on
    // 64-bit Windows still says i686.
    system += sizeof(void*) == 8 ? ", x86-64 build" : ", i686 build";
    return system;
#else
    utsname name = {};
    if (uname(&name) != 0)
        return "unknown";
    return std::string(name.sysname) + " " + name.release + " " + name.machine + ", native build";
#endif
}

}  // namespace

std::string MachineSection()
{
    const ProcessorInfo processor = DetectProcessor();
    const std::string caches = CacheList(processor);
    const PreciseClockInfo clock = DescribePreciseClock();
    return "machine:   " + (processor.brand.empty() ? std::string("unknown processor") : processor.brand) +
           "\ncaches:    " + (caches.empty() ? std::string("not reported") : caches + " (" + processor.cacheSource + ")") +
           "\nsystem:    " + OperatingSystem() +
           "\nclock:     " + clock.name + "\n";
}
