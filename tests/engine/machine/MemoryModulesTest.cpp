// The SMBIOS Memory Device parser on tables built here byte by byte, cut and damaged at
// every offset; the theoretical bandwidth of the modules; what this machine lets us read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "engine/machine/MemoryModules.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first, as SMBIOS stores numbers. Bits above the 16th are dropped, and the caller must
// leave room for both bytes.
void PutWord(Bytes& bytes, size_t at, uint32_t value)
{
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

// The low word goes first, which makes the four bytes little-endian as well.
void PutDword(Bytes& bytes, size_t at, uint32_t value)
{
    PutWord(bytes, at, value & 0xFFFF);
    PutWord(bytes, at + 2, value >> 16);
}

// A structure: its formatted area (header included) and its string set.
Bytes Structure(uint8_t type, Bytes area, const std::vector<std::string>& strings)
{
    // Type and length are the first two header bytes. The length covers the formatted area without
    // the strings, so it is taken before they are appended; it is one byte, so an area may have at
    // most 255. The handle in bytes 2 and 3 keeps what the caller put there, zero in these tables.
    area[0] = type;
    area[1] = static_cast<uint8_t>(area.size());
    for (const std::string& text : strings) {
        area.insert(area.end(), text.begin(), text.end());
        area.push_back(0);
    }
    // Each string ends with a NUL and the set with one more, so {"A"} becomes 41 00 00. A set
    // without strings still takes two NULs, hence the extra one here.
    if (strings.empty())
        area.push_back(0);
    area.push_back(0);
    return area;
}

// For structures whose contents do not matter: a zeroed area of the given length, header included.
Bytes Structure(uint8_t type, size_t length, const std::vector<std::string>& strings = {})
{
    return Structure(type, Bytes(length, 0), strings);
}

// A Memory Device with the fields of SMBIOS 3.3 (0x5C bytes), cut to `length` bytes. Its
// first string is the device locator, the second the bank locator.
struct Device
{
    // The widths are in bits and the size in MB, so 16384 is 16 GB. The 72 bits in total hold 8
    // for error correction beside the 64 of data.
    uint32_t totalWidth = 72, dataWidth = 64, size = 16384;
    uint8_t formFactor = 0x09, memoryType = 0x1A;  // DIMM, DDR4
    // Both speeds are in MT/s: the rated one and the one the module is set to.
    uint32_t speed = 3200, configured = 3200;
    // These count only when the matching 16-bit field holds its marker: 0x7FFF for the size,
    // 0xFFFF for a speed.
    uint32_t extendedSize = 0, extendedSpeed = 0, extendedConfigured = 0;
    size_t length = 0x5C;
    std::vector<std::string> strings = {"DIMM_A1", "BANK 0"};
};

Bytes MemoryDevice(const Device& d)
{
    // Filled at full length and cut afterwards, so the writes below stay inside the area even for
    // the short layouts.
    Bytes area(0x5C, 0);
    PutWord(area, 0x08, d.totalWidth);
    PutWord(area, 0x0A, d.dataWidth);
    PutWord(area, 0x0C, d.size);
    area[0x0E] = d.formFactor;
    // A locator field holds the number of a string in the set, counted from 1; 0 means there is
    // none.
    area[0x10] = d.strings.size() >= 1 ? 1 : 0;
    area[0x11] = d.strings.size() >= 2 ? 2 : 0;
    area[0x12] = d.memoryType;
    PutWord(area, 0x15, d.speed);
    PutDword(area, 0x1C, d.extendedSize);
    PutWord(area, 0x20, d.configured);
    PutDword(area, 0x54, d.extendedSpeed);
    PutDword(area, 0x58, d.extendedConfigured);
    // The cut must come before Structure, which writes the length byte from the area's size.
    area.resize(d.length);
    return Structure(17, area, d.strings);
}

Bytes Join(const std::vector<Bytes>& parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Type 127 marks the end: a 4-byte header and two NULs, 6 bytes in all.
Bytes EndOfTable() { return Structure(127, 4); }

// A firmware's table: a BIOS structure, the memory array, two DDR4-3200 modules around an
// empty slot (the second module through the extended size), the end.
Bytes FixtureTable()
{
    Device empty;
    // The size of 0 is what makes the slot empty; the type and the widths hold their codes for
    // unknown.
    empty.size = 0, empty.speed = 0, empty.configured = 0, empty.memoryType = 0x02;
    empty.totalWidth = empty.dataWidth = 0xFFFF;
    empty.strings = {"DIMM_A2", "BANK 1"};
    Device extended;
    // 0x7FFF sends the reader to the extended size, also in MB: 32768 is 32 GB.
    extended.size = 0x7FFF, extended.extendedSize = 32768;
    extended.strings = {"DIMM_B1", "BANK 2"};
    return Join({Structure(0, 0x18, {"Firmware Maker", "1.0"}), Structure(16, 0x17), MemoryDevice(Device()),
                 MemoryDevice(empty), MemoryDevice(extended), EndOfTable()});
}

// The bytes at the very end of a readable page with an unreadable one after it, so that a
// read past them faults; on Windows an ordinary copy.
class GuardedBytes
{
public:
    explicit GuardedBytes(const Bytes& bytes)
    {
#if !defined(_WIN32)
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        // One page is for the guard, the rest for the bytes. With 4096-byte pages, 200 bytes take
        // 2 pages and 5000 take 3.
        mapped_ = (bytes.size() / page + 2) * page;
        void* map = mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        EXPECT_NE(map, MAP_FAILED);
        base_ = static_cast<uint8_t*>(map);
        EXPECT_EQ(mprotect(base_ + mapped_ - page, page, PROT_NONE), 0);
        // The data ends where the unreadable page begins, so reading a single byte too many
        // faults. For 200 bytes it starts at offset 3896. A read before the data lands in readable
        // memory and goes unnoticed.
        data_ = base_ + mapped_ - page - bytes.size();
        // The data pointer of an empty vector may be null, which memcpy does not allow even for
        // zero bytes.
        if (!bytes.empty())
            std::memcpy(data_, bytes.data(), bytes.size());
#else
        copy_ = bytes;
        data_ = copy_.data();
#endif
    }
    ~GuardedBytes()
    {
#if !defined(_WIN32)
        munmap(base_, mapped_);
#endif
    }
    // A copy would unmap the same pages a second time.
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    // Valid while this object lives.
    const uint8_t* data() const { return data_; }

private:
    uint8_t* data_ = nullptr;
#if !defined(_WIN32)
    uint8_t* base_ = nullptr;
    size_t mapped_ = 0;
#else
    Bytes copy_;
#endif
};

MemoryModuleTable Parse(const Bytes& bytes)
{
    // The bytes are unmapped when this function returns, so the table has to own its strings and
    // must not point into them.
    const GuardedBytes guarded(bytes);
    return ParseSmbiosMemoryDevices(guarded.data(), bytes.size());
}

// Compares each field by itself, so a failure names the one that differs. Two unset optionals are
// equal.
void ExpectSameModule(const MemoryModule& a, const MemoryModule& b)
{
    EXPECT_EQ(a.populated, b.populated);
    EXPECT_EQ(a.sizeBytes, b.sizeBytes);
    EXPECT_EQ(a.speedMTs, b.speedMTs);
    EXPECT_EQ(a.configuredMTs, b.configuredMTs);
    EXPECT_EQ(a.dataWidthBits, b.dataWidthBits);
    EXPECT_EQ(a.totalWidthBits, b.totalWidthBits);
    EXPECT_EQ(a.formFactor, b.formFactor);
    EXPECT_EQ(a.memoryType, b.memoryType);
    EXPECT_EQ(a.deviceLocator, b.deviceLocator);
    EXPECT_EQ(a.bankLocator, b.bankLocator);
}

// 64 bits wide, because 16 * kGiB does not fit in 32.
constexpr uint64_t kGiB = uint64_t(1) << 30;

}  // namespace

TEST(ParseSmbiosMemoryDevices, EverySlotWithItsFields)
{
    const MemoryModuleTable table = Parse(FixtureTable());
    // The message is evaluated only when the check fails, and then there is a problem to
    // dereference.
    EXPECT_FALSE(table.problem) << *table.problem;
    ASSERT_EQ(table.modules.size(), 3u);

    const MemoryModule& first = table.modules[0];
    EXPECT_TRUE(first.populated);
    EXPECT_EQ(first.sizeBytes, 16 * kGiB);
    EXPECT_EQ(first.speedMTs, 3200u);
    EXPECT_EQ(first.configuredMTs, 3200u);
    EXPECT_EQ(first.dataWidthBits, 64u);
    EXPECT_EQ(first.totalWidthBits, 72u);
    EXPECT_EQ(MemoryTypeName(first.memoryType), "DDR4");
    EXPECT_EQ(FormFactorName(first.formFactor), "DIMM");
    EXPECT_EQ(first.deviceLocator, "DIMM_A1");
    EXPECT_EQ(first.bankLocator, "BANK 0");

    const MemoryModule& empty = table.modules[1];
    EXPECT_FALSE(empty.populated);
    // The size of an empty slot is unset, not 0, as are the speed and the width; the locator is
    // still reported.
    EXPECT_FALSE(empty.sizeBytes);
    EXPECT_FALSE(empty.speedMTs);
    EXPECT_FALSE(empty.dataWidthBits);
    EXPECT_EQ(empty.deviceLocator, "DIMM_A2");

    EXPECT_TRUE(table.modules[2].populated);
    EXPECT_EQ(table.modules[2].sizeBytes, 32 * kGiB);
    EXPECT_EQ(table.modules[2].bankLocator, "BANK 2");
}

TEST(ParseSmbiosMemoryDevices, SizesSpeedsAndLayoutsOfEveryVersion)
{
    struct Case
    {
        const char* what;
        Device device;
        // An unset value means the table does not tell.
        std::optional<uint64_t> size;
        std::optional<uint32_t> speed, configured, dataWidth;
        // The size word alone decides: 0 is an empty slot, while 0xFFFF is a module of unknown
        // size. An empty slot still reports the speeds and width its structure holds.
        bool populated;
    };
    // Starts from the default 16 GB module and applies one change, so each row shows just what
    // differs.
    const auto with = [](auto change) {
        Device d;
        change(d);
        return d;
    };
    // A field counts only if the structure's length covers it. Length 0x15 ends right before the
    // rated speed, 0x1B holds that speed but not the configured one at 0x20, 0x1C ends before the
    // extended size, and 0x54 before the extended speeds. Bit 15 of the size word switches from MB
    // to KB, so 0x8000 | 512 is 512 KB; bit 31 of an extended speed is masked off, which leaves
    // 8000.
    const Case cases[] = {
        {"size in KB", with([](Device& d) { d.size = 0x8000 | 512; }), 512u << 10, 3200u, 3200u, 64u, true},
        {"size unknown", with([](Device& d) { d.size = 0xFFFF; }), std::nullopt, 3200u, 3200u, 64u, true},
        {"extended size beyond the 2.3 layout",
         with([](Device& d) { d.size = 0x7FFF, d.length = 0x1C; }), std::nullopt, 3200u, std::nullopt, 64u, true},
        {"extended speeds of 3.3",
         with([](Device& d) { d.speed = d.configured = 0xFFFF, d.extendedSpeed = 70000, d.extendedConfigured = 68000; }),
         16 * kGiB, 70000u, 68000u, 64u, true},
        {"extended speed's reserved bit",
         with([](Device& d) { d.speed = 0xFFFF, d.extendedSpeed = 0x80000000u | 8000; }), 16 * kGiB, 8000u, 3200u, 64u, true},
        {"extended speeds the 3.2 layout lacks",
         with([](Device& d) { d.speed = d.configured = 0xFFFF, d.extendedSpeed = 8000, d.length = 0x54; }),
         16 * kGiB, std::nullopt, std::nullopt, 64u, true},
        {"speed unknown", with([](Device& d) { d.speed = d.configured = 0; }), 16 * kGiB, std::nullopt, std::nullopt, 64u, true},
        {"width unknown", with([](Device& d) { d.dataWidth = 0xFFFF; }), 16 * kGiB, 3200u, 3200u, std::nullopt, true},
        {"width zero", with([](Device& d) { d.dataWidth = 0; }), 16 * kGiB, 3200u, 3200u, std::nullopt, true},
        {"2.1 layout: no speeds", with([](Device& d) { d.length = 0x15; }), 16 * kGiB, std::nullopt, std::nullopt, 64u, true},
        {"2.3 layout: no configured speed", with([](Device& d) { d.length = 0x1B; }), 16 * kGiB, 3200u, std::nullopt, 64u, true},
        {"empty slot", with([](Device& d) { d.size = 0; }), std::nullopt, 3200u, 3200u, 64u, false},
    };
    for (const Case& c : cases) {
        // Cases with a shortened layout still have their strings right after the cut area, so
        // reading a field past the length would pick up text as numbers.
        const MemoryModuleTable table = Parse(Join({MemoryDevice(c.device), EndOfTable()}));
        EXPECT_FALSE(table.problem) << c.what;
        ASSERT_EQ(table.modules.size(), 1u) << c.what;
        const MemoryModule& m = table.modules[0];
        EXPECT_EQ(m.sizeBytes, c.size) << c.what;
        EXPECT_EQ(m.speedMTs, c.speed) << c.what;
        EXPECT_EQ(m.configuredMTs, c.configured) << c.what;
        EXPECT_EQ(m.dataWidthBits, c.dataWidth) << c.what;
        EXPECT_EQ(m.populated, c.populated) << c.what;
    }
}

TEST(ParseSmbiosMemoryDevices, StringsMissingPaddedOrNumberedBeyondTheSet)
{
    Device padded;
    // The blanks firmware pads with must be trimmed from the end.
    padded.strings = {"DIMM 0   "};  // no bank locator: its index is 0
    Bytes beyond = MemoryDevice(Device());
    // Number 7 must give an empty locator and not run on into the next structure, while the valid
    // device locator beside it is kept.
    beyond[0x11] = 7;  // the set has two strings
    const MemoryModuleTable table = Parse(Join({MemoryDevice(padded), beyond, EndOfTable()}));
    ASSERT_EQ(table.modules.size(), 2u);
    EXPECT_EQ(table.modules[0].deviceLocator, "DIMM 0");
    EXPECT_EQ(table.modules[0].bankLocator, "");
    EXPECT_EQ(table.modules[1].deviceLocator, "DIMM_A1");
    EXPECT_EQ(table.modules[1].bankLocator, "");
}

TEST(ParseSmbiosMemoryDevices, ATableWithoutEndStructureEndsWithItsBytes)
{
    // The bytes stop exactly after a structure, which counts as a regular end. The last check
    // below puts a cut header after the end structure to show that the walk stops there.
    const MemoryModuleTable table = Parse(MemoryDevice(Device()));
    EXPECT_FALSE(table.problem);
    EXPECT_EQ(table.modules.size(), 1u);
    // No bytes at all is a table without modules.
    EXPECT_TRUE(Parse(Bytes()).modules.empty());
    // What follows the end structure is not read.
    EXPECT_EQ(Parse(Join({EndOfTable(), MemoryDevice(Device()), {0x11, 0x02}})).modules.size(), 0u);
}

TEST(ParseSmbiosMemoryDevices, HostileStructuresStopTheWalkWithAReason)
{
    const Bytes good = MemoryDevice(Device());
    Bytes beyondEnd = MemoryDevice(Device());
    // The structure is 92 bytes plus 16 of strings, 108 in all, so a length of 255 points past the
    // end.
    beyondEnd[1] = 0xFF;  // longer than the whole table
    Bytes unterminated = MemoryDevice(Device());
    // Removes the last string's NUL and the one that ends the set, so a search for the terminator
    // meets the end of the bytes.
    unterminated.resize(unterminated.size() - 2);  // "BANK 0" without its NUL nor the set's
    // The size field is at 0x0C, so this length ends right before it.
    Bytes shortDevice = Structure(17, 0x0C);  // no size field
    struct Case { const char* what; Bytes table; size_t modules; };
    const Case cases[] = {
        {"zero length", Join({good, Structure(1, 4), {0x02, 0x00, 0x00, 0x00, 0, 0}, good}), 1},
        {"length below the header", Join({good, {0x11, 0x03, 0x00, 0x00, 0, 0}, good}), 1},
        {"length beyond the end", Join({good, beyondEnd}), 1},
        {"strings without terminators", Join({good, unterminated}), 1},
        {"header cut", Join({good, {0x11, 0x5C}}), 1},
        {"memory device without size", Join({shortDevice, good, EndOfTable()}), 1},
    };
    for (const Case& c : cases) {
        const MemoryModuleTable table = Parse(c.table);
        EXPECT_TRUE(table.problem) << c.what;
        EXPECT_EQ(table.modules.size(), c.modules) << c.what;
        // Modules found before the damage are kept, but a table with a problem gives no bandwidth:
        // further modules may be missing from the sum.
        EXPECT_FALSE(TheoreticalPeakBandwidth(table).mbPerSecond) << c.what;
    }
}

// Cut at every offset, the walk keeps the modules whose structures are whole, and says so
// unless the cut falls between structures; all reads stay inside the bytes.
TEST(ParseSmbiosMemoryDevices, TruncatedAtEveryOffset)
{
    const Bytes full = FixtureTable();
    const MemoryModuleTable whole = Parse(full);
    // The ends of the structures, found here without the parser. Offset 0 belongs to them, as an
    // empty table is no problem.
    std::vector<size_t> boundaries = {0};
    for (size_t at = 0; at < full.size();) {
        // Skips the formatted area by its length byte, then looks for two NULs in a row. The zeros
        // inside the area must not be searched, or they would end the structure too early.
        at += full[at + 1];
        while (!(full[at] == 0 && full[at + 1] == 0))
            ++at;
        at += 2;
        boundaries.push_back(at);
    }
    for (size_t cut = 0; cut < full.size(); ++cut) {
        // Copied for each cut, so the guard page begins right at the cut.
        const MemoryModuleTable table = Parse(Bytes(full.begin(), full.begin() + cut));
        const bool between = std::find(boundaries.begin(), boundaries.end(), cut) != boundaries.end();
        // A cut inside the end structure is a problem as well, although the modules are complete
        // by then.
        EXPECT_EQ(static_cast<bool>(table.problem), !between) << "cut at " << cut;
        ASSERT_LE(table.modules.size(), whole.modules.size()) << "cut at " << cut;
        // What survives must be the leading modules of the whole table, with the same fields: a
        // half-read module may not appear.
        for (size_t i = 0; i < table.modules.size(); ++i)
            ExpectSameModule(table.modules[i], whole.modules[i]);
    }
}

// Every byte set to each of a few telling values: no read outside the bytes, no endless
// walk, and a peak only where every populated module said its speed and width.
TEST(ParseSmbiosMemoryDevices, DamagedAtEveryOffset)
{
    const Bytes full = FixtureTable();
    // The values hit lengths, types and string numbers: 0 is also a terminator, 0x04 the shortest
    // valid length, 0x11 the type of a memory device, 0x7F that of the end, and 0xFF a length that
    // often reaches too far.
    for (const uint8_t value : {0x00, 0x01, 0x04, 0x11, 0x7F, 0xFF}) {
        for (size_t at = 0; at < full.size(); ++at) {
            Bytes damaged = full;
            damaged[at] = value;
            const MemoryModuleTable table = Parse(damaged);
            const TheoreticalPeak peak = TheoreticalPeakBandwidth(table);
            // Unequal as booleans means exactly one of them is set: a figure or a reason, never
            // both and never neither.
            EXPECT_NE(static_cast<bool>(peak.mbPerSecond), static_cast<bool>(peak.unknownReason));
        }
    }
}

TEST(ParseRawSmbiosData, HeaderVersionAndALengthThatLies)
{
    const Bytes table = FixtureTable();
    const auto raw = [&](uint32_t length, const Bytes& body) {
        // The 8-byte header Windows puts before the table: the version's major and minor number in
        // bytes 1 and 2, the table's length in bytes 4 to 7.
        Bytes bytes = {0, 3, 3, 0, 0, 0, 0, 0};
        PutDword(bytes, 4, length);
        bytes.insert(bytes.end(), body.begin(), body.end());
        return bytes;
    };
    const auto parse = [](const Bytes& bytes) {
        // The guard page follows the real bytes, so believing a length that is too large would
        // fault.
        const GuardedBytes guarded(bytes);
        return ParseRawSmbiosData(guarded.data(), bytes.size());
    };

    const MemoryModuleTable exact = parse(raw(static_cast<uint32_t>(table.size()), table));
    EXPECT_EQ(exact.version, "3.3");
    EXPECT_FALSE(exact.problem);
    EXPECT_EQ(exact.modules.size(), 3u);

    // Promising more than there is: harmless when the end structure is there, said otherwise.
    EXPECT_FALSE(parse(raw(0xFFFFFFFFu, table)).problem);
    // Drops the 6 bytes of the end structure, so the modules stay complete and only the mark of
    // the end is gone.
    const Bytes withoutEnd(table.begin(), table.end() - static_cast<long>(EndOfTable().size()));
    const MemoryModuleTable cut = parse(raw(0xFFFFFFFFu, withoutEnd));
    // With an honest length the same bytes would end regularly. Here the header promised more, so
    // the table counts as cut, yet the modules read so far are kept.
    EXPECT_TRUE(cut.problem);
    EXPECT_EQ(cut.modules.size(), 3u);

    // Promising less: only that much is walked.
    EXPECT_TRUE(parse(raw(40, table)).problem);
    // Five bytes are fewer than the header's eight. The 40 bytes allowed above end inside the
    // strings of the first structure, which takes 24 + 20 = 44.
    EXPECT_TRUE(parse(Bytes{0, 3, 3, 0, 0}).problem);
}

// After "_SM3_" the major and minor version are bytes 7 and 8, after "_SM_" bytes 6 and 7. Eight
// bytes of the first kind therefore lack the minor number, and a text that starts with neither
// anchor has no version.
TEST(SmbiosEntryPointVersion, BothAnchors)
{
    const Bytes sm3 = {'_', 'S', 'M', '3', '_', 0x50, 0x18, 3, 3, 0};
    const Bytes sm2 = {'_', 'S', 'M', '_', 0x10, 0x1F, 2, 8, 0};
    EXPECT_EQ(SmbiosEntryPointVersion(sm3.data(), sm3.size()), "3.3");
    EXPECT_EQ(SmbiosEntryPointVersion(sm2.data(), sm2.size()), "2.8");
    EXPECT_FALSE(SmbiosEntryPointVersion(sm3.data(), 8));
    EXPECT_FALSE(SmbiosEntryPointVersion(reinterpret_cast<const uint8_t*>("_DMI_\0\0\0\0"), 9));
}

TEST(TheoreticalPeakBandwidth, SpeedTimesWidthSummedOverPopulatedModules)
{
    const MemoryModuleTable fixture = Parse(FixtureTable());
    const TheoreticalPeak twoDdr4 = TheoreticalPeakBandwidth(fixture);
    ASSERT_TRUE(twoDdr4.gbPerSecond) << *twoDdr4.unknownReason;
    // 3200 MT/s times 8 bytes is 25.6 GB/s per module. The 64 data bits count, not the 72 in
    // total, and the empty slot adds nothing.
    EXPECT_DOUBLE_EQ(*twoDdr4.gbPerSecond, 2 * 25.6);
    // GB here are powers of ten, MB are 1048576 bytes.
    EXPECT_DOUBLE_EQ(*twoDdr4.mbPerSecond, 2 * 25.6e9 / 1048576);
    EXPECT_EQ(twoDdr4.populatedModules, 2);
    EXPECT_FALSE(twoDdr4.fromRatedSpeed);
    EXPECT_FALSE(twoDdr4.unknownReason);

    // Four DDR5 modules rated 5600 but set to 4800; a 2.3 module that tells its rated speed
    // alone, 32 bits wide.
    Device ddr5;
    // The configured speed goes before the rated one: 4800 MT/s times 8 bytes is 38.4 GB/s, where
    // 5600 would give 44.8.
    ddr5.memoryType = 0x22, ddr5.speed = 5600, ddr5.configured = 4800, ddr5.totalWidth = 80;
    const TheoreticalPeak four = TheoreticalPeakBandwidth(
        Parse(Join({MemoryDevice(ddr5), MemoryDevice(ddr5), MemoryDevice(ddr5), MemoryDevice(ddr5)})));
    ASSERT_TRUE(four.gbPerSecond);
    EXPECT_DOUBLE_EQ(*four.gbPerSecond, 4 * 38.4);
    Device rated;
    // Length 0x1B has no configured speed, so the rated one is used and flagged: 1600 MT/s times 4
    // bytes is 6.4 GB/s.
    rated.length = 0x1B, rated.speed = 1600, rated.dataWidth = 32;
    const TheoreticalPeak old = TheoreticalPeakBandwidth(Parse(MemoryDevice(rated)));
    ASSERT_TRUE(old.gbPerSecond);
    EXPECT_DOUBLE_EQ(*old.gbPerSecond, 6.4);
    EXPECT_TRUE(old.fromRatedSpeed);
}

TEST(TheoreticalPeakBandwidth, UnknownUnlessEveryPopulatedModuleTells)
{
    Device noSpeed;
    // Its own locator lets the test see that the reason names the module at fault and not the
    // first one.
    noSpeed.speed = noSpeed.configured = 0, noSpeed.strings = {"DIMM_C1"};
    Device noWidth;
    noWidth.dataWidth = 0xFFFF;
    Device emptySlot;
    emptySlot.size = 0;
    // The table's own problem must come back unchanged as the reason, ahead of "no memory device",
    // which would also fit its empty list.
    MemoryModuleTable unreadable;
    unreadable.problem = "/sys/firmware/dmi/tables/DMI: Permission denied";
    struct Case { const char* what; MemoryModuleTable table; const char* reason; };
    const Case cases[] = {
        {"one without speed", Parse(Join({MemoryDevice(Device()), MemoryDevice(noSpeed)})),
         "module DIMM_C1 reports no speed"},
        {"one without width", Parse(Join({MemoryDevice(noWidth), MemoryDevice(Device())})),
         "module DIMM_A1 reports no data width"},
        {"only empty slots", Parse(Join({MemoryDevice(emptySlot), MemoryDevice(emptySlot)})),
         "the table lists no populated memory device"},
        {"no memory device", Parse(Join({Structure(0, 0x18), EndOfTable()})), "the table lists no memory device"},
        {"no table", unreadable, "/sys/firmware/dmi/tables/DMI: Permission denied"},
    };
    for (const Case& c : cases) {
        const TheoreticalPeak peak = TheoreticalPeakBandwidth(c.table);
        EXPECT_FALSE(peak.mbPerSecond) << c.what;
        EXPECT_FALSE(peak.gbPerSecond) << c.what;
        // Empty slots and a table without memory devices have different reasons. Two unknown
        // speeds or widths are never summed as 0, which would give a figure that is too low.
        EXPECT_EQ(peak.unknownReason, c.reason) << c.what;
    }
}

// Whatever the machine lets this user read: a figure, or a reason without one.
TEST(ReadMemoryModules, AFigureOrTheReasonThereIsNone)
{
    const MemoryModuleTable table = ReadMemoryModules();
    const TheoreticalPeak peak = TheoreticalPeakBandwidth(table);
    EXPECT_NE(static_cast<bool>(peak.mbPerSecond), static_cast<bool>(peak.unknownReason));
    if (table.problem) {
        // A table that could not be read passes its problem on as the reason.
        EXPECT_EQ(peak.unknownReason, table.problem);
    }
    // Printed because the result depends on the machine and the user's rights, so a passing run
    // alone does not tell which of the two it was.
    std::cout << "[ memory   ] SMBIOS " << table.version.value_or("?") << ", " << table.modules.size()
              << " memory device(s); peak: "
              << (peak.gbPerSecond ? std::to_string(*peak.gbPerSecond) + " GB/s" : "unknown: " + *peak.unknownReason)
              << "\n";
}
