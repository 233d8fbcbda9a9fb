// The machine a report's figures come from: processor, operating system, memory, page mode,
// the program's build, its command line and start time. Read without special rights; what
// cannot be read is left empty, never guessed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/machine/MachineTopology.h"

struct MachineDescription
{
    // The processor.
    std::optional<std::string> vendor;      // CPUID's vendor string, "GenuineIntel", ...
    std::optional<std::string> cpuModel;    // /proc/cpuinfo's "model name" on Linux, else
                                            // CPUID's brand string
    std::optional<std::string> brandString; // CPUID's brand string (a hypervisor may show the
                                            // guest another model name than this)
    std::optional<int> family;              // CPUID's display family, model and stepping
    std::optional<int> model;
    std::optional<int> stepping;
    std::optional<std::string> microcode;   // as the system writes it ("0xa0011d1")
    std::optional<int> logicalProcessors;   // online, as the model counts them
    std::optional<int> physicalProcessors;  // cores
    std::optional<bool> hypervisorPresent;  // CPUID leaf 1, ECX bit 31
    std::optional<std::string> hypervisor;  // leaf 0x40000000's name; empty without one
    MachineTopology topology;               // processors, allowed ones, cores, caches, nodes

    // The operating system.
    std::optional<std::string> os;          // "Debian GNU/Linux 12 (bookworm)", "Windows 10.0
                                            // build 19045", with Wine's version under Wine
    std::optional<std::string> kernel;      // "Linux 6.1.0-18-amd64", "Windows NT 10.0.19045";
                                            // under Wine the host's kernel
    std::optional<uint64_t> memoryMB;       // physical memory, MB = 2^20 bytes
    std::optional<int> numaNodes;
    std::optional<std::string> governor;    // cpufreq's scaling governor of processor 0
    std::optional<std::string> thp;         // transparent huge pages: "always", "madvise", "never"

    // The program and this run.
    std::string programVersion;             // the project's version, "1.0.0.1"
    std::string compiler;                   // "GCC 12.2.0"
    std::string build;                      // "native", "i686" or "x86-64 Windows"
    std::string commandLine;
    std::string startedUtc;                 // ISO 8601, "2026-12-14T19:42:39Z"
};

// The display family, model and stepping of CPUID leaf 1's EAX: the extended family is
// added for family 15, the extended model for families 6 and 15.
struct ProcessorSignature
{
    int family;
    int model;
    int stepping;
};
ProcessorSignature DecodeSignature(uint32_t eax);

// Reads everything once. The command line is the caller's; the start time too, or now when
// it gives none.
MachineDescription DescribeMachine(const std::string& commandLine, const std::string& startedUtc = "");

// Now as ISO 8601 UTC.
std::string CurrentUtc();
