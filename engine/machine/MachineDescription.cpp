// The machine's description: CPUID for the processor (through the one CPUID reader), the
// machine's model for its counts, the operating system's facts, and the build's own.
#include "engine/machine/MachineDescription.h"

#include <ctime>

#include "engine/machine/Cpuid.h"
#include "engine/machine/MachineTexts.h"
#include "engine/machine/OperatingSystemFacts.h"
#include "engine/machine/ThisMachineTopology.h"

#ifndef TARVOLEN_VERSION_TEXT
#error "the build gives the project's version as TARVOLEN_VERSION_TEXT"
#endif

namespace {

// Fills one MachineDescription from CPUID, the operating system's facts, the topology model and
// constants of the build. DescribeMachine leads: it runs DescribeProcessor first, because the
// model name may fall back on the brand string found there, and then adds the system's facts and
// the counts. A fact that a source does not give stays an empty optional, so nothing here reports
// an error.
void DescribeProcessor(MachineDescription& machine)
{
    CpuidRegisters r;
    if (!AskCpuidLeaf(0, 0, r))
        return;
    machine.vendor = CpuidText(r.ebx, r.edx, r.ecx);
    const std::string brand = CpuidBrand();
    if (!brand.empty())
        machine.brandString = brand;
    if (AskCpuidLeaf(1, 0, r)) {
        const ProcessorSignature signature = DecodeSignature(r.eax);
        machine.family = signature.family;
        machine.model = signature.model;
        machine.stepping = signature.stepping;
        const bool hypervisor = (r.ecx >> 31) != 0;
        machine.hypervisorPresent = hypervisor;
        // The hypervisor bit must be tested first, since AskCpuidLeaf does not check leaves of
        // this range against a highest leaf. The name lies in EBX, ECX, EDX, unlike the vendor's
        // EBX, EDX, ECX.
        if (hypervisor && AskCpuidLeaf(0x40000000u, 0, r))
            machine.hypervisor = CpuidText(r.ebx, r.ecx, r.edx);
    }
}

// Clang defines __GNUC__ too, so it has to be tested first or it would be reported as GCC.
std::string Compiler()
{
#if defined(__clang__)
    return "Clang " __clang_version__;
#elif defined(__GNUC__)
    return "GCC " __VERSION__;
#else
    return "unknown compiler";
#endif
}

std::string Build()
{
#ifdef _WIN32
    // _WIN32 is defined for 64-bit Windows as well, so the size of a pointer tells the two apart.
    return sizeof(void*) == 4 ? "i686" : "x86-64 Windows";
#else
    return "native";
#endif
}

}  // namespace

// EAX 0x000906EA has base family 6, base model 14 and extended model 9: family 6, model 9 * 16 +
// 14 = 158, stepping 10. EAX 0x00A20F10 has base family 15 and extended family 10: family 25,
// model 2 * 16 + 1 = 33, stepping 0.
ProcessorSignature DecodeSignature(uint32_t eax)
{
    const int baseFamily = static_cast<int>((eax >> 8) & 0xF);
    const int baseModel = static_cast<int>((eax >> 4) & 0xF);
    ProcessorSignature signature;
    signature.stepping = static_cast<int>(eax & 0xF);
    signature.family = baseFamily == 0xF ? baseFamily + static_cast<int>((eax >> 20) & 0xFF) : baseFamily;
    signature.model = baseFamily == 0x6 || baseFamily == 0xF
                          ? baseModel + (static_cast<int>((eax >> 16) & 0xF) << 4)
                          : baseModel;
    return signature;
}

std::string CurrentUtc()
{
    return FormatUtc(static_cast<int64_t>(std::time(nullptr)));
}

MachineDescription DescribeMachine(const std::string& commandLine, const std::string& startedUtc)
{
    MachineDescription machine;
    // Without a caller's time, the clock is read here, before the machine is examined.
    machine.startedUtc = startedUtc.empty() ? CurrentUtc() : startedUtc;
    machine.commandLine = commandLine;
    DescribeProcessor(machine);

    const OperatingSystemFacts system = ReadOperatingSystemFacts();
    // Needs DescribeProcessor to have run; both sources may be empty, and then the model name is
    // too.
    machine.cpuModel = system.modelName ? system.modelName : machine.brandString;
    machine.microcode = system.microcode;
    // The counts come from the model where it has them, from the system's own files where not.
    machine.topology = ThisMachineTopology();
    const MachineTopology& model = machine.topology;
    // An empty list in the model means it does not know, not a count of zero, so the system's own
    // figure takes its place. Cores and nodes below follow the same rule.
    machine.logicalProcessors = model.processors.empty() ? system.logicalProcessors
                                                         : static_cast<int>(model.processors.size());
    machine.physicalProcessors = model.cores.empty() ? system.physicalProcessors
                                                     : static_cast<int>(model.cores.size());
    machine.os = system.os;
    machine.kernel = system.kernel;
    machine.memoryMB = system.memoryMB;
    machine.numaNodes = model.nodes.empty() ? system.numaNodes : static_cast<int>(model.nodes.size());
    machine.governor = system.governor;
    machine.thp = system.thp;

    machine.programVersion = TARVOLEN_VERSION_TEXT;
    machine.compiler = Compiler();
    machine.build = Build();
    return machine;
}
