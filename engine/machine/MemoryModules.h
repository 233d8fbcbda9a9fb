// The memory modules as the firmware's SMBIOS table describes them (Memory Device
// structures), and the theoretical bandwidth their speeds and widths add up to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One Memory Device structure (SMBIOS type 17): a slot, populated or not. A field is empty
// when the structure is too short to hold it or holds its "unknown" value.
struct MemoryModule
{
    bool populated = false;                 // a size other than "no module installed"
    std::optional<uint64_t> sizeBytes;      // from the size field or the extended size
    std::optional<uint32_t> speedMTs;       // the module's rated speed, in MT/s
    std::optional<uint32_t> configuredMTs;  // the speed it was set to run at, in MT/s
    std::optional<uint32_t> dataWidthBits;  // without the error-correction bits
    std::optional<uint32_t> totalWidthBits; // with them
    uint8_t formFactor = 0;                 // the raw codes; 0 when the structure lacks them
    uint8_t memoryType = 0;
    std::string deviceLocator;              // "DIMM_A1", "ChannelA-DIMM0"; empty when unnamed
    std::string bankLocator;                // "BANK 0", "P0_Node0_Channel0_Dimm0"
};

// What a table gave: every Memory Device in table order, the SMBIOS version when the reader
// knows it, and why the table could not be read or was walked only in part.
struct MemoryModuleTable
{
    std::vector<MemoryModule> modules;
    std::optional<std::string> version;  // "3.3"
    std::optional<std::string> problem;  // empty when the whole table was read
};

// Walks a structure table (the raw bytes after any header) up to its end-of-table
// structure or the end of the bytes. Reads nothing outside [table, table + size); stops with
// a problem at the first structure that is shorter than its header or runs past the end.
MemoryModuleTable ParseSmbiosMemoryDevices(const uint8_t* table, size_t size);

// Windows' RawSMBIOSData: an 8-byte header (calling method, major and minor version, DMI
// revision, table length) and the table. A length beyond the bytes is cut to them and said.
MemoryModuleTable ParseRawSmbiosData(const uint8_t* data, size_t size);

// The version an SMBIOS entry point names ("_SM3_" or "_SM_" anchor), as "3.3"; empty for
// anything else or too few bytes.
std::optional<std::string> SmbiosEntryPointVersion(const uint8_t* data, size_t size);

// The modules on this machine, read without special rights; "unknown" with the reason (the
// problem) when the system does not let an ordinary user read them.
MemoryModuleTable ReadMemoryModules();

// Names of the codes of the Memory Device structure: "DDR4", "SODIMM"; empty for codes
// without a name here.
std::string MemoryTypeName(uint8_t code);
std::string FormFactorName(uint8_t code);

// The modules' theoretical bandwidth: MT/s times data width in bytes, summed over the
// populated modules. This assumes one module per memory channel; where modules share a
// channel they take turns on it, and the sum is an upper bound.
struct TheoreticalPeak
{
    std::optional<double> mbPerSecond;    // MB = MiB = 2^20 bytes
    std::optional<double> gbPerSecond;    // GB = 10^9 bytes, as datasheets count
    int populatedModules = 0;
    bool fromRatedSpeed = false;          // some module told only its rated speed, not the
                                          // one it was configured to
    std::optional<std::string> unknownReason;  // set exactly when there is no figure
};
TheoreticalPeak TheoreticalPeakBandwidth(const MemoryModuleTable& table);
