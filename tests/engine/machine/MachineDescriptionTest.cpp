// The machine's description against what the machine itself shows: on Linux, /proc and sysfs
// read here independently; under Windows (or Wine), what every Windows answers.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/machine/MachineDescription.h"

// The fields of EAX from CPUID leaf 1: stepping in bits 0-3, model in 4-7, family in 8-11,
// extended model in 16-19, extended family in 20-27. 0x000906EA has model 0xE and extended model
// 9, together 0x9E = 158. 0x00B40F40 has family 15 + 11 = 26 and model 0x44 = 68.
TEST(DecodeSignature, ExtendedFamilyAndModel)
{
    struct Case { uint32_t eax; int family, model, stepping; };
    const Case cases[] = {
        {0x000906EA, 6, 158, 10},   // family 6 adds the extended model
        {0x00B40F40, 26, 68, 0},    // family 15 adds the extended family and model
        {0x00000F29, 15, 2, 9},
        {0x00000633, 6, 3, 3},
        {0x00010543, 5, 4, 3},      // other families ignore the extended model
    };
    for (const Case& c : cases) {
        const ProcessorSignature s = DecodeSignature(c.eax);
        EXPECT_EQ(s.family, c.family) << std::hex << c.eax;
        EXPECT_EQ(s.model, c.model) << std::hex << c.eax;
        EXPECT_EQ(s.stepping, c.stepping) << std::hex << c.eax;
    }
}

TEST(DescribeMachine, TheBuildTheCallerAndTheClock)
{
    // Both texts must come back unchanged; a start time that is given replaces the clock.
    const MachineDescription machine = DescribeMachine("tarvolen-cli cache --json r.json", "2026-12-14T19:42:39Z");
    EXPECT_EQ(machine.commandLine, "tarvolen-cli cache --json r.json");
    EXPECT_EQ(machine.startedUtc, "2026-12-14T19:42:39Z");
    EXPECT_EQ(machine.programVersion, TARVOLEN_PROJECT_VERSION);
    // rfind with position 0 tests for a prefix: it can match at the very start or not at all.
    EXPECT_EQ(machine.compiler.rfind("GCC ", 0) == 0 || machine.compiler.rfind("Clang ", 0) == 0, true)
        << machine.compiler;
#ifdef _WIN32
    // The pointer size tells the 32-bit build from the 64-bit one.
    EXPECT_EQ(machine.build, sizeof(void*) == 4 ? "i686" : "x86-64 Windows");
#else
    EXPECT_EQ(machine.build, "native");
#endif

    // Without a start time: now, as ISO 8601 UTC.
    const std::string now = DescribeMachine("x").startedUtc;
    // Ten characters of date, the T at index 10, eight of time and the Z make 20. The assertion
    // stops the test first, so the indexing below stays in range.
    ASSERT_EQ(now.size(), 20u) << now;
    EXPECT_EQ(now[10], 'T');
    EXPECT_EQ(now.back(), 'Z');
    // Four-digit years sort as text in the same order as numbers.
    EXPECT_GE(now.substr(0, 4), "2024");
}

TEST(DescribeMachine, TheProcessorAsCpuidTellsIt)
{
    const MachineDescription machine = DescribeMachine("");
    // Every x86 processor of this century has CPUID with leaf 1.
    ASSERT_TRUE(machine.vendor);
    // CPUID returns the vendor as three registers of four characters.
    EXPECT_EQ(machine.vendor->size(), 12u) << *machine.vendor;
    ASSERT_TRUE(machine.family && machine.model && machine.stepping && machine.hypervisorPresent);
    EXPECT_GE(*machine.family, 3);
    // A hypervisor may be present without giving a name, but there must be no name without a
    // hypervisor.
    if (!*machine.hypervisorPresent) {
        EXPECT_FALSE(machine.hypervisor);
    }
    ASSERT_TRUE(machine.logicalProcessors);
    EXPECT_GE(*machine.logicalProcessors, 1);
    // The core count may be unknown; when it is known, each core has at least one logical
    // processor.
    if (machine.physicalProcessors) {
        EXPECT_LE(*machine.physicalProcessors, *machine.logicalProcessors);
    }
    ASSERT_TRUE(machine.memoryMB);
    EXPECT_GE(*machine.memoryMB, 64u);
    ASSERT_TRUE(machine.os && machine.kernel);
}

#ifdef _WIN32

TEST(DescribeMachine, WindowsNamesItself)
{
    const MachineDescription machine = DescribeMachine("");
    EXPECT_EQ(machine.os->rfind("Windows ", 0), 0u) << *machine.os;
    // Transparent huge pages and the frequency governor are Linux settings, so they stay unset
    // here, and the model name comes from the processor's brand string.
    EXPECT_FALSE(machine.thp);
    EXPECT_FALSE(machine.governor);
    EXPECT_EQ(machine.cpuModel, machine.brandString);
}

#else

namespace {

// A file that cannot be opened gives an empty string, which the test below takes as the fact being
// absent.
std::string FileText(const char* path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The value of the first "key : value" line of /proc/cpuinfo with this key.
std::string CpuinfoValue(const std::string& key)
{
    std::istringstream lines(FileText("/proc/cpuinfo"));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, key.size(), key) != 0 || line.find(':') == std::string::npos)
            continue;
        // Only blanks may lie between the key and the colon. Without this, "model" would also
        // match the "model name" line, where the first non-blank after the key is an n.
        if (line.find_first_not_of(" \t", key.size()) != line.find(':'))
            continue;
        // A key with nothing after its colon gives an empty string; passing npos on to substr
        // would throw.
        const size_t value = line.find_first_not_of(' ', line.find(':') + 1);
        return value == std::string::npos ? std::string() : line.substr(value);
    }
    return std::string();
}

}  // namespace

TEST(DescribeMachine, AgreesWithProcAndSysfs)
{
    const MachineDescription machine = DescribeMachine("");

    // The online processors: one "processor" entry each in /proc/cpuinfo.
    std::istringstream lines(FileText("/proc/cpuinfo"));
    std::string line;
    int processors = 0;
    while (std::getline(lines, line))
        processors += line.rfind("processor", 0) == 0;
    // An unset optional never equals a number, so an unknown count fails here too.
    EXPECT_EQ(machine.logicalProcessors, processors);

    const std::string model = CpuinfoValue("model name");
    if (model.empty())
        EXPECT_EQ(machine.cpuModel, machine.brandString);
    else
        EXPECT_EQ(machine.cpuModel, model);
    // stoi throws on an empty string, so a key that is not in the file fails the test instead of
    // comparing as 0.
    EXPECT_EQ(machine.family, std::stoi(CpuinfoValue("cpu family")));
    EXPECT_EQ(machine.model, std::stoi(CpuinfoValue("model")));
    EXPECT_EQ(machine.stepping, std::stoi(CpuinfoValue("stepping")));
    const std::string microcode = CpuinfoValue("microcode");
    EXPECT_EQ(machine.microcode.value_or(""), microcode);
    // The blanks added at both ends let the whole word match even as the first or last flag.
    EXPECT_EQ(*machine.hypervisorPresent, (" " + CpuinfoValue("flags") + " ").find(" hypervisor ") != std::string::npos);

    // MemTotal's kB as MB.
    std::istringstream meminfo(FileText("/proc/meminfo"));
    std::string key;
    uint64_t kb = 0;
    // The first line of meminfo is "MemTotal:", blanks and the number. The division drops the
    // rest: 16303428 kB are 15921 MB.
    meminfo >> key >> kb;
    ASSERT_EQ(key, "MemTotal:");
    EXPECT_EQ(machine.memoryMB, kb / 1024);

    const std::string thp = FileText("/sys/kernel/mm/transparent_hugepage/enabled");
    if (thp.empty())
        EXPECT_FALSE(machine.thp);
    else
        EXPECT_NE(thp.find("[" + machine.thp.value_or("?") + "]"), std::string::npos) << thp;

    const std::string governor = FileText("/sys/devices/system/cpu/cpu0/cpufreq/scaling_governor");
    // Without the file both sides are empty: find gives npos, and substr of an empty text is
    // empty.
    EXPECT_EQ(machine.governor.value_or(""), governor.substr(0, governor.find('\n')));

    EXPECT_EQ(machine.kernel->rfind("Linux ", 0), 0u) << *machine.kernel;
    // An unknown node count passes as 1; a known one must not be zero.
    EXPECT_GE(machine.numaNodes.value_or(1), 1);
}

#endif
