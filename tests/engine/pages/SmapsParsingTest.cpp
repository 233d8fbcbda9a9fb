// The kernel's huge-page texts on fixtures: smaps ranges and fields, the THP mode, counters,
// and the verdict that never calls a block huge unless smaps says so.
#include <gtest/gtest.h>

#include <string>

#include "engine/pages/HugePageVerdict.h"
#include "engine/pages/SmapsParsing.h"

namespace {

// Runs the smaps, THP-mode and counter parsers on literal text, so the results do not depend on
// the machine's own huge pages. The parser tests check each reading alone; the verdict test then
// passes smaps text and a hand-built block to JudgeHugePages, which fills in the block's huge
// bytes and refusal. The kSmaps fixture serves both halves, so changing a range or a kB figure in
// it moves expectations in both.
const uint64_t kMB = 1024 * 1024;

// A neighbour below with a huge page of its own, the 4 MB block at 0x40000000 with two, a
// guard page, and a reserved-pool mapping; fields in the kernel's order and spacing.
const char* const kSmaps =
    "3fe00000-40000000 rw-p 00000000 00:00 0 \n"
    "Size:               2048 kB\n"
    "AnonHugePages:      2048 kB\n"
    "Private_Hugetlb:        0 kB\n"
    "40000000-40400000 rw-p 00000000 00:00 0 \n"
    "Size:               4096 kB\n"
    "Rss:                4096 kB\n"
    "AnonHugePages:      4096 kB\n"
    "Shared_Hugetlb:         0 kB\n"
    "Private_Hugetlb:        0 kB\n"
    "VmFlags: rd wr mr mw me ac sd hg\n"
    "40400000-40401000 ---p 00000000 00:00 0 \n"
    "AnonHugePages:         0 kB\n"
    "b0000000-b0400000 rw-p 00000000 00:0f 1234   /anon_hugepage (deleted)\n"
    "AnonHugePages:         0 kB\n"
    "Shared_Hugetlb:         0 kB\n"
    "Private_Hugetlb:     4096 kB\n";

// A range with no huge pages and a range with no mapping both count 0 bytes; only the found flag
// tells them apart, so every row checks it too.
TEST(SmapsParsingTest, CountsOnlyTheRangesHugePages)
{
    struct Case
    {
        uintptr_t begin, end;
        uint64_t transparent, reserved;
        bool found;
    };
    // smaps gives one total per mapping and not where its huge pages lie, so a partial range gets
    // at most the size of its overlap. In the third row the range starts 1 MB below 0x40000000:
    // the neighbour's 2048 kB is cut to that 1 MB, and the block's 4096 kB counts whole.
    const Case cases[] = {
        {0x40000000, 0x40400000, 4 * kMB, 0, true},          // the block exactly
        {0x40000000, 0x40100000, 1 * kMB, 0, true},          // part of it: clamped to the overlap
        {0x3ff00000, 0x40400000, 1 * kMB + 4 * kMB, 0, true}, // reaching into the neighbour
        {0x40400000, 0x40401000, 0, 0, true},                // the guard page
        {0xb0000000, 0xb0400000, 0, 4 * kMB, true},  // reserved pages
        {0x50000000, 0x50200000, 0, 0, false},               // no mapping there
    };
    for (const Case& c : cases) {
        const SmapsHugePages pages = ParseSmapsHugePages(kSmaps, c.begin, c.end);
        EXPECT_EQ(pages.transparentBytes, c.transparent) << std::hex << c.begin;
        EXPECT_EQ(pages.reservedBytes, c.reserved) << std::hex << c.begin;
        EXPECT_EQ(pages.found, c.found) << std::hex << c.begin;
    }
    EXPECT_FALSE(ParseSmapsHugePages("", 0x40000000, 0x40400000).found);
    // A field line counts only under a mapping's header. Here no valid header comes before it, so
    // even a range over nearly the whole address space finds nothing.
    EXPECT_FALSE(ParseSmapsHugePages("garbage-line here\nAnonHugePages: 2048 kB\n", 0, ~uintptr_t(0)).found);
}

TEST(SmapsParsingTest, ReadsTheModeAndCounters)
{
    // The brackets mark the mode in force, not the order of the words. Text without brackets, with
    // an unfamiliar word in them, or with nothing at all must give Unknown and not a guess.
    const std::pair<const char*, ThpMode> modes[] = {
        {"always [madvise] never\n", ThpMode::Madvise},
        {"[always] madvise never\n", ThpMode::Always},
        {"always madvise [never]\n", ThpMode::Never},
        {"always madvise never\n", ThpMode::Unknown},
        {"[sometimes]\n", ThpMode::Unknown},
        {"", ThpMode::Unknown},
    };
    for (const auto& mode : modes)
        EXPECT_EQ(ParseThpMode(mode.first), mode.second) << mode.first;
    EXPECT_STREQ(ThpModeName(ThpMode::Madvise), "madvise");

    // -1 stands for any text that is not a plain count, so a negative number reads the same as a
    // failure. The newline is optional, a trailing unit is rejected, and twenty nines exceed what
    // a long long holds and must not wrap or saturate.
    const std::pair<const char*, long long> counters[] = {
        {"0\n", 0}, {"512\n", 512}, {"2097152", 2097152}, {"", -1}, {"-1\n", -1}, {"12 kB\n", -1},
        {"99999999999999999999\n", -1},
    };
    for (const auto& counter : counters)
        EXPECT_EQ(ParseCounter(counter.first), counter.second) << counter.first;
}

// Builds a block without mapping memory: the base is only a number to match against the smaps text
// and must never be read, written or unmapped. The 3 MB request sits in a 4 MB mapping of two 2 MB
// pages, so the tests can tell whether a figure is measured against the mapped or the requested
// size.
HugePageBlock BlockAt(uintptr_t base, HugePageRoute route)
{
    HugePageBlock block;
    block.base = reinterpret_cast<void*>(base);
    block.requestedBytes = 3 * kMB;
    block.mappedBytes = 4 * kMB;
    block.hugePageBytes = 2 * kMB;
    block.route = route;
    return block;
}

// Checks that the count from smaps decides the verdict, with the route and the THP mode serving at
// most to explain a shortfall.
TEST(HugePageVerdictTest, NeverCallsSmallPagesHuge)
{
    const std::string noHugePages =
        "40000000-40400000 rw-p 00000000 00:00 0 \nAnonHugePages:         0 kB\n";
    const std::string oneHugePage =
        "40000000-40400000 rw-p 00000000 00:00 0 \nAnonHugePages:      2048 kB\n";
    struct Case
    {
        std::string smaps;
        HugePageRoute route;
        uint64_t huge;
        const char* refusalHas;  // nullptr: no refusal
    };
    // Every row is judged under ThpMode::Never, yet the first still passes because smaps shows all
    // 4 MB in huge pages. With 2048 kB the refusal names 2.0 MB of 4.0 MB, the mapped size and not
    // the 3 MB requested. The last two refusals differ by cause: the block is absent from the
    // text, or no route was taken and the mode is the reason.
    const Case cases[] = {
        {kSmaps, HugePageRoute::Transparent, 4 * kMB, nullptr},
        {noHugePages, HugePageRoute::Transparent, 0, "no huge page"},
        {oneHugePage, HugePageRoute::Transparent, 2 * kMB, "only 2.0 MB of 4.0 MB"},
        {"", HugePageRoute::Transparent, 0, "not in /proc/self/smaps"},
        {noHugePages, HugePageRoute::None, 0, "transparent huge pages are never"},
    };
    for (const Case& c : cases) {
        HugePageBlock block = BlockAt(0x40000000, c.route);
        JudgeHugePages(block, c.smaps, ThpMode::Never);
        EXPECT_EQ(block.hugeBytes, c.huge) << c.smaps;
        // AllHuge and an empty refusal must agree: a block that falls short carries a reason, and
        // a full one carries none.
        EXPECT_EQ(block.AllHuge(), c.refusalHas == nullptr) << c.smaps;
        if (c.refusalHas) {
            EXPECT_NE(block.refusal.find(c.refusalHas), std::string::npos) << block.refusal;
        } else {
            EXPECT_EQ(block.refusal, "");
        }
    }
}

}  // namespace
