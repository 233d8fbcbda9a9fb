// The SMBIOS structure table walked for its Memory Device structures, read byte by byte
// within bounds; and the theoretical bandwidth of the populated modules.
#include "engine/machine/MemoryModules.h"

namespace {

constexpr uint8_t kMemoryDevice = 17;
constexpr uint8_t kEndOfTable = 127;
constexpr size_t kHeaderBytes = 4;  // type, length, handle

// The formatted area of one structure: a field is read only when the structure's own length
// holds all of it.
class Formatted
{
public:
    Formatted(const uint8_t* bytes, size_t length) : bytes_(bytes), length_(length) {}

    std::optional<uint32_t> Byte(size_t offset) const
    {
        return Holds(offset, 1) ? std::optional<uint32_t>(bytes_[offset]) : std::nullopt;
    }
    std::optional<uint32_t> Word(size_t offset) const
    {
        if (!Holds(offset, 2))
            return std::nullopt;
        return static_cast<uint32_t>(bytes_[offset] | bytes_[offset + 1] << 8);
    }
    std::optional<uint32_t> Dword(size_t offset) const
    {
        if (!Holds(offset, 4))
            return std::nullopt;
        return static_cast<uint32_t>(bytes_[offset]) | static_cast<uint32_t>(bytes_[offset + 1]) << 8 |
               static_cast<uint32_t>(bytes_[offset + 2]) << 16 |
               static_cast<uint32_t>(bytes_[offset + 3]) << 24;
    }

private:
    bool Holds(size_t offset, size_t bytes) const { return offset + bytes <= length_; }

    const uint8_t* bytes_;
    size_t length_;
};

// The string set after a formatted area: NUL-terminated strings ended by an empty one, so
// two NULs in a row end it (an area without strings is followed by two NULs too). Returns
// the offset just past it, or nothing when the bytes end first.
std::optional<size_t> StringSetEnd(const uint8_t* table, size_t size, size_t start)
{
    for (size_t at = start; at + 1 < size; ++at)
        if (table[at] == 0 && table[at + 1] == 0)
            return at + 2;
    return std::nullopt;
}

// String number `index` (from 1) of the set in [start, end), without the blanks some
// firmware pads with; empty for index 0 or a number the set does not have.
std::string StringAt(const uint8_t* table, size_t start, size_t end, std::optional<uint32_t> index)
{
    if (!index || *index == 0)
        return std::string();
    uint32_t number = 1;
    size_t at = start;
    while (at < end && table[at] != 0) {
        size_t stop = at;
        while (stop < end && table[stop] != 0)
            ++stop;
        if (number == *index) {
            std::string text(reinterpret_cast<const char*>(table + at), stop - at);
            text.erase(text.find_last_not_of(' ') + 1);
            return text;
        }
        ++number;
        at = stop + 1;
    }
    return std::string();
}

// A speed word: 0 is unknown, 0xFFFF sends to the 32-bit extended field (bit 31 reserved).
std::optional<uint32_t> Speed(std::optional<uint32_t> word, std::optional<uint32_t> extended)
{
    if (!word || *word == 0)
        return std::nullopt;
    if (*word != 0xFFFF)
        return word;
    if (!extended || (*extended & 0x7FFFFFFFu) == 0)
        return std::nullopt;
    return *extended & 0x7FFFFFFFu;
}

std::optional<uint32_t> Width(std::optional<uint32_t> word)
{
    return word && *word != 0 && *word != 0xFFFF ? word : std::nullopt;
}

MemoryModule ParseMemoryDevice(const uint8_t* table, size_t at, size_t length, size_t stringsEnd)
{
    const Formatted area(table + at, length);
    const size_t strings = at + length;
    MemoryModule module;
    module.totalWidthBits = Width(area.Word(0x08));
    module.dataWidthBits = Width(area.Word(0x0A));
    // Size: 0 is an empty slot, 0xFFFF unknown, 0x7FFF sends to the extended size in MB;
    // bit 15 set counts in KB.
    if (const std::optional<uint32_t> size = area.Word(0x0C)) {
        module.populated = *size != 0;
        if (*size == 0x7FFF) {
            if (const std::optional<uint32_t> extended = area.Dword(0x1C))
                module.sizeBytes = static_cast<uint64_t>(*extended & 0x7FFFFFFFu) << 20;
        } else if (*size != 0 && *size != 0xFFFF) {
            module.sizeBytes = *size & 0x8000 ? static_cast<uint64_t>(*size & 0x7FFF) << 10
                                              : static_cast<uint64_t>(*size) << 20;
        }
    }
    module.formFactor = static_cast<uint8_t>(area.Byte(0x0E).value_or(0));
    module.deviceLocator = StringAt(table, strings, stringsEnd, area.Byte(0x10));
    module.bankLocator = StringAt(table, strings, stringsEnd, area.Byte(0x11));
    module.memoryType = static_cast<uint8_t>(area.Byte(0x12).value_or(0));
    // Firmware before SMBIOS 3.1 called these MHz but wrote the transfer rate all the same.
    module.speedMTs = Speed(area.Word(0x15), area.Dword(0x54));
    module.configuredMTs = Speed(area.Word(0x20), area.Dword(0x58));
    return module;
}

std::string Hex(size_t value)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), digits[value & 15]);
        value >>= 4;
    } while (value != 0);
    return "0x" + text;
}

// The walk, telling whether it met the end-of-table structure.
MemoryModuleTable Walk(const uint8_t* table, size_t size, bool& reachedEnd)
{
    MemoryModuleTable result;
    reachedEnd = false;
    size_t at = 0;
    // Each pass moves past at least a header and two NULs, so the walk ends.
    while (at < size) {
        if (size - at < kHeaderBytes) {
            result.problem = "the table ends inside a structure header at offset " + Hex(at);
            break;
        }
        const uint8_t type = table[at];
        const size_t length = table[at + 1];
        if (length < kHeaderBytes) {
            result.problem = "a structure at offset " + Hex(at) + " is shorter than its header";
            break;
        }
        if (length > size - at) {
            result.problem = "a structure at offset " + Hex(at) + " runs past the table's end";
            break;
        }
        const std::optional<size_t> end = StringSetEnd(table, size, at + length);
        if (!end) {
            result.problem = "the strings of the structure at offset " + Hex(at) +
                             " run past the table's end";
            break;
        }
        if (type == kEndOfTable) {
            reachedEnd = true;
            break;
        }
        if (type == kMemoryDevice) {
            // The size field is the least a Memory Device must hold to say whether its slot
            // is used; a shorter one leaves the module count unknown.
            if (length >= 0x0E)
                result.modules.push_back(ParseMemoryDevice(table, at, length, *end - 1));
            else if (!result.problem)
                result.problem = "a memory device at offset " + Hex(at) + " is too short to tell its size";
        }
        at = *end;
    }
    return result;
}

}  // namespace

MemoryModuleTable ParseSmbiosMemoryDevices(const uint8_t* table, size_t size)
{
    bool reachedEnd = false;
    return Walk(table, size, reachedEnd);
}

MemoryModuleTable ParseRawSmbiosData(const uint8_t* data, size_t size)
{
    constexpr size_t kRawHeaderBytes = 8;
    if (size < kRawHeaderBytes) {
        MemoryModuleTable result;
        result.problem = "the firmware table is shorter than its header";
        return result;
    }
    const size_t declared = static_cast<size_t>(data[4]) | static_cast<size_t>(data[5]) << 8 |
                            static_cast<size_t>(data[6]) << 16 | static_cast<size_t>(data[7]) << 24;
    const size_t available = size - kRawHeaderBytes;
    bool reachedEnd = false;
    MemoryModuleTable result =
        Walk(data + kRawHeaderBytes, declared < available ? declared : available, reachedEnd);
    result.version = std::to_string(data[1]) + "." + std::to_string(data[2]);
    // A length that promises more than there is matters only when the table is cut short.
    if (declared > available && !reachedEnd && !result.problem)
        result.problem = "the firmware table declares " + std::to_string(declared) + " bytes but holds " +
                         std::to_string(available);
    return result;
}

std::optional<std::string> SmbiosEntryPointVersion(const uint8_t* data, size_t size)
{
    const auto starts = [&](const char* anchor, size_t length) {
        return size >= length && std::string(reinterpret_cast<const char*>(data), length) == anchor;
    };
    // The 64-bit entry point holds the version at 7 and 8, the 32-bit one at 6 and 7.
    if (starts("_SM3_", 5) && size >= 9)
        return std::to_string(data[7]) + "." + std::to_string(data[8]);
    if (starts("_SM_", 4) && size >= 8)
        return std::to_string(data[6]) + "." + std::to_string(data[7]);
    return std::nullopt;
}

std::string MemoryTypeName(uint8_t code)
{
    static const char* const names[] = {
        "",       "Other",  "Unknown", "DRAM",   "EDRAM",  "VRAM",   "SRAM",   "RAM",
        "ROM",    "Flash",  "EEPROM",  "FEPROM", "EPROM",  "CDRAM",  "3DRAM",  "SDRAM",
        "SGRAM",  "RDRAM",  "DDR",     "DDR2",   "DDR2 FB-DIMM", "",  "",       "",
        "DDR3",   "FBD2",   "DDR4",    "LPDDR",  "LPDDR2", "LPDDR3", "LPDDR4", "Logical non-volatile device",
        "HBM",    "HBM2",   "DDR5",    "LPDDR5", "HBM3",
    };
    return code < sizeof names / sizeof names[0] ? names[code] : "";
}

std::string FormFactorName(uint8_t code)
{
    static const char* const names[] = {
        "",     "Other", "Unknown", "SIMM", "SIP",  "Chip",   "DIP",   "ZIP",    "Proprietary Card",
        "DIMM", "TSOP",  "Row of chips", "RIMM", "SODIMM", "SRIMM", "FB-DIMM", "Die", "CAMM",
    };
    return code < sizeof names / sizeof names[0] ? names[code] : "";
}

TheoreticalPeak TheoreticalPeakBandwidth(const MemoryModuleTable& table)
{
    TheoreticalPeak peak;
    if (table.problem) {
        peak.unknownReason = *table.problem;
        return peak;
    }
    double bytesPerSecond = 0;
    for (const MemoryModule& module : table.modules) {
        if (!module.populated)
            continue;
        ++peak.populatedModules;
        const std::string name = module.deviceLocator.empty() ? "a module" : "module " + module.deviceLocator;
        const std::optional<uint32_t> speed = module.configuredMTs ? module.configuredMTs : module.speedMTs;
        if (!speed) {
            peak.unknownReason = name + " reports no speed";
            return peak;
        }
        if (!module.dataWidthBits) {
            peak.unknownReason = name + " reports no data width";
            return peak;
        }
        peak.fromRatedSpeed |= !module.configuredMTs;
        bytesPerSecond += static_cast<double>(*speed) * 1e6 * (*module.dataWidthBits / 8.0);
    }
    if (peak.populatedModules == 0) {
        peak.unknownReason = table.modules.empty() ? "the table lists no memory device"
                                                   : "the table lists no populated memory device";
        return peak;
    }
    peak.mbPerSecond = bytesPerSecond / (1 << 20);
    peak.gbPerSecond = bytesPerSecond / 1e9;
    return peak;
}
