// The parsers of the system's text files, on small fixtures as the systems write them.
#include <gtest/gtest.h>

#include "engine/machine/MachineTexts.h"

namespace {

// Two cores with two threads each, as an Intel machine writes it (shortened).
const char* const kTwoCoresFourThreads =
    "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Core(TM) i5-7200U CPU @ 2.50GHz\n"
    "microcode\t: 0xf4\nphysical id\t: 0\ncore id\t\t: 0\nflags\t\t: fpu vme\n\n"
    "processor\t: 1\nmodel name\t: Intel(R) Core(TM) i5-7200U CPU @ 2.50GHz\nmicrocode\t: 0xf4\n"
    "physical id\t: 0\ncore id\t\t: 1\n\n"
    "processor\t: 2\nmodel name\t: Intel(R) Core(TM) i5-7200U CPU @ 2.50GHz\nmicrocode\t: 0xf4\n"
    "physical id\t: 0\ncore id\t\t: 0\n\n"
    "processor\t: 3\nmodel name\t: Intel(R) Core(TM) i5-7200U CPU @ 2.50GHz\nmicrocode\t: 0xf4\n"
    "physical id\t: 0\ncore id\t\t: 1\n\n";

}  // namespace

// Cores are the distinct pairs of physical id and core id. The four entries hold (0,0), (0,1),
// (0,0) and (0,1), so two cores.
TEST(ParseCpuinfo, ModelMicrocodeAndProcessorCounts)
{
    const CpuinfoFacts facts = ParseCpuinfo(kTwoCoresFourThreads);
    EXPECT_EQ(facts.modelName, "Intel(R) Core(TM) i5-7200U CPU @ 2.50GHz");
    EXPECT_EQ(facts.microcode, "0xf4");
    EXPECT_EQ(facts.logicalProcessors, 4);
    EXPECT_EQ(facts.physicalCores, 2);

    // Two sockets whose cores have the same ids are four cores.
    const CpuinfoFacts sockets = ParseCpuinfo(
        "processor : 0\nphysical id : 0\ncore id : 0\nprocessor : 1\nphysical id : 0\ncore id : 1\n"
        "processor : 2\nphysical id : 1\ncore id : 0\nprocessor : 3\nphysical id : 1\ncore id : 1\n");
    // The pairs (0,0), (0,1), (1,0) and (1,1) are four different cores; counting core ids alone
    // would give 2. This text has no blank lines, so an entry must also begin at its "processor"
    // line.
    EXPECT_EQ(sockets.physicalCores, 4);
}

TEST(ParseCpuinfo, WhatTheTextDoesNotSayStaysUnknown)
{
    // A virtual machine without microcode or ids in one entry, an Arm-like text without a
    // model name, and nothing at all.
    const CpuinfoFacts vm = ParseCpuinfo(
        "processor\t: 0\nmodel name\t: AMD EPYC\nphysical id\t: 0\ncore id\t: 0\n\n"
        "processor\t: 1\nmodel name\t: AMD EPYC\n\n");
    EXPECT_EQ(vm.modelName, "AMD EPYC");
    EXPECT_FALSE(vm.microcode);
    EXPECT_EQ(vm.logicalProcessors, 2);
    // The second entry has no ids, so the first one's pair does not count as one core: a partial
    // count would be wrong, and none is given.
    EXPECT_FALSE(vm.physicalCores);

    const CpuinfoFacts arm = ParseCpuinfo("processor\t: 0\nBogoMIPS\t: 48.00\nCPU part\t: 0xd08\n");
    EXPECT_FALSE(arm.modelName);
    EXPECT_EQ(arm.logicalProcessors, 1);

    const CpuinfoFacts none = ParseCpuinfo("");
    // Without a "processor" line the count is unset rather than 0.
    EXPECT_FALSE(none.modelName || none.microcode || none.logicalProcessors || none.physicalCores);
}

// Exactly one closed, non-empty pair of brackets gives a mode. Two pairs, an empty pair or a
// missing closing bracket give none, rather than a guess at which word is meant.
TEST(ParseThpModeWord, TheBracketedWord)
{
    struct Case { const char* text; std::optional<std::string> mode; };
    const Case cases[] = {
        {"always [madvise] never\n", "madvise"},
        {"[always] madvise never", "always"},
        {"always madvise [never]\n", "never"},
        {"always madvise never\n", std::nullopt},
        {"[always] [never]", std::nullopt},
        {"[]", std::nullopt},
        {"always [mad", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseThpModeWord(c.text), c.mode) << c.text;
}

// Blanks and newlines around the word are dropped. A text with nothing else, or with a blank
// inside the name, gives no governor.
TEST(ParseGovernor, OneWord)
{
    EXPECT_EQ(ParseGovernor("performance\n"), "performance");
    EXPECT_EQ(ParseGovernor("  schedutil  "), "schedutil");
    EXPECT_FALSE(ParseGovernor("\n"));
    EXPECT_FALSE(ParseGovernor("two words"));
}

// PRETTY_NAME wins although it stands after NAME; an empty one counts as missing and falls back to
// NAME. Within double quotes a backslash escapes the next quote, so \"B\" is read as "B"; within
// single quotes double quotes are plain characters.
TEST(ParseOsReleaseName, PrettyNameFirstAndQuotesRemoved)
{
    EXPECT_EQ(ParseOsReleaseName("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
              "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(ParseOsReleaseName("NAME=Alpine\nID=alpine\n"), "Alpine");
    EXPECT_EQ(ParseOsReleaseName("PRETTY_NAME='Some \"quoted\" OS'\n"), "Some \"quoted\" OS");
    EXPECT_EQ(ParseOsReleaseName("PRETTY_NAME=\"A \\\"B\\\" C\"\n"), "A \"B\" C");
    EXPECT_EQ(ParseOsReleaseName("PRETTY_NAME=\"\"\nNAME=Fallback\n"), "Fallback");
    EXPECT_FALSE(ParseOsReleaseName("ID=debian\n"));
}

// "0,2-3,8" is 1 + 2 + 1 = 4 numbers. One bad item makes the whole count unknown instead of
// counting the good ones: a reversed range, a missing end, a trailing comma. The last case is well
// formed but too large to be accepted.
TEST(CountListedNumbers, RangesAndLists)
{
    struct Case { const char* text; std::optional<int> count; };
    const Case cases[] = {
        {"0\n", 1}, {"0-1\n", 2}, {"0,2-3,8", 4}, {"0-0", 1},
        {"", std::nullopt}, {"3-1", std::nullopt}, {"0,", std::nullopt}, {"a", std::nullopt},
        {"0-", std::nullopt}, {"0-99999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountListedNumbers(c.text), c.count) << c.text;
}

// 951782400 is exactly 11016 days after 1970-01-01. Times before 1970 need division that rounds
// down: -1 is second 86399 of day -1, while truncation would give day 0 and a negative second.
TEST(FormatUtc, CalendarDates)
{
    struct Case { int64_t seconds; const char* text; };
    const Case cases[] = {
        {0, "1970-01-01T00:00:00Z"},
        {951782400, "2000-02-29T00:00:00Z"},     // a leap day of a 400th year
        {1798731759, "2026-12-31T15:42:39Z"},
        {4107542399, "2100-02-28T23:59:59Z"},    // 2100 is no leap year
        {4107542400, "2100-03-01T00:00:00Z"},
        {-1, "1969-12-31T23:59:59Z"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatUtc(c.seconds), c.text) << c.seconds;
}

TEST(CpuidText, SignaturesUpToTheFirstNul)
{
    // "KVMKVMKVM\0\0\0" and "Microsoft Hv" as EBX, ECX, EDX of leaf 0x40000000.
    EXPECT_EQ(CpuidText(0x4B4D564B, 0x564B4D56, 0x0000004D), "KVMKVMKVM");
    // Each register gives its lowest byte first: 0x7263694D is 4D 69 63 72, "Micr". This name
    // fills the 12 bytes, so no NUL ends it.
    EXPECT_EQ(CpuidText(0x7263694D, 0x666F736F, 0x76482074), "Microsoft Hv");
    // Blanks alone, or control characters as on the next line, are no name.
    EXPECT_EQ(CpuidText(0x20202020, 0x20202020, 0x20202020), std::nullopt);
    EXPECT_EQ(CpuidText(0x01020304, 0, 0), std::nullopt);
}
