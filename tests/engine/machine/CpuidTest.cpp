// The one CPUID reader against what Linux tells of the same processor (/proc/cpuinfo), and
// against the rules of the leaves themselves.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/machine/Cpuid.h"

#ifndef _WIN32
namespace {

// The first value of a /proc/cpuinfo key ("vendor_id"), or "" without one.
std::string CpuinfoValue(const std::string& key)
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);)
        if (line.rfind(key, 0) == 0 && line.find(':') != std::string::npos) {
            const std::string value = line.substr(line.find(':') + 1);
            return value.empty() ? value : value.substr(value.find_first_not_of(' '));
        }
    return "";
}

}  // namespace
#endif

TEST(Cpuid, LeavesOutsideTheProcessorsRangeAreRefused)
{
    CpuidRegisters r;
    ASSERT_TRUE(AskCpuidLeaf(0, 0, r));
    const uint32_t highest = r.eax;
    EXPECT_FALSE(AskCpuidLeaf(highest + 1, 0, r));
    ASSERT_TRUE(AskCpuidLeaf(0x80000000u, 0, r));
    EXPECT_FALSE(AskCpuidLeaf(r.eax + 1, 0, r));
}

#ifndef _WIN32
TEST(Cpuid, AgreesWithTheSystem)
{
    const std::string vendor = CpuinfoValue("vendor_id");
    if (vendor.empty())
        GTEST_SKIP() << "no vendor_id in /proc/cpuinfo";
    EXPECT_EQ(CpuidVendor(), vendor);
    EXPECT_EQ(CpuHasMmx(), (" " + CpuinfoValue("flags") + " ").find(" mmx ") != std::string::npos);
    EXPECT_FALSE(CpuidBrand().empty());
    EXPECT_NE(CpuidBrand().front(), ' ');
    EXPECT_NE(CpuidBrand().back(), ' ');
}
#endif
