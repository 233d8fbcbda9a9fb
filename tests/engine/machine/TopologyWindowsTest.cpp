// The Windows reader on records made by hand: one package of a hybrid pair of cores (two
// threads of efficiency class 1, one of class 0), their caches and one NUMA node; and
// records cut short.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/machine/TopologyWindows.h"

namespace {

// The relationship bodies are members of one union and start at the same offset, so the offset of
// Processor serves for the cache and node records too.
const size_t kHead = offsetof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX, Processor);

// Appends one record of 'relationship' with the given relationship body.
template <typename Body>
void Append(std::vector<unsigned char>& records, LOGICAL_PROCESSOR_RELATIONSHIP relationship,
            const Body& body)
{
    SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX item;
    std::memset(&item, 0, sizeof item);
    item.Relationship = relationship;
    // Size counts the head and this body only, not the whole union. Records therefore differ in
    // length, and a reader has to step by Size rather than by sizeof the structure.
    item.Size = static_cast<DWORD>(kHead + sizeof(Body));
    // The body must be one of the union's members; a larger type would be copied past the end of
    // item.
    std::memcpy(reinterpret_cast<unsigned char*>(&item) + kHead, &body, sizeof(Body));
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&item);
    records.insert(records.end(), bytes, bytes + item.Size);
}

// Each set bit of the mask is one logical processor. The group number stays 0 from the memset, so
// bit n is processor n.
PROCESSOR_RELATIONSHIP Core(KAFFINITY mask, BYTE efficiency)
{
    PROCESSOR_RELATIONSHIP core;
    std::memset(&core, 0, sizeof core);
    // mask & (mask - 1) clears the lowest set bit, so it is nonzero only with two or more threads:
    // 0x3 & 0x2 = 0x2 sets the flag, 0x4 & 0x3 = 0 does not.
    core.Flags = mask & (mask - 1) ? LTP_PC_SMT : 0;
    core.Reserved[0] = efficiency;
    // One group matches the single GroupMask element the structure declares, so sizeof covers the
    // whole body.
    core.GroupCount = 1;
    core.GroupMask[0].Mask = mask;
    return core;
}

CACHE_RELATIONSHIP Cache(BYTE level, PROCESSOR_CACHE_TYPE type, DWORD size, KAFFINITY mask)
{
    CACHE_RELATIONSHIP cache;
    std::memset(&cache, 0, sizeof cache);
    cache.Level = level;
    cache.Type = type;
    cache.CacheSize = size;
    cache.GroupMask.Mask = mask;
    return cache;
}

// The order matters to the tests: the package record comes first, where the size-0 case overwrites
// it, and the node record last, where any cut removes it.
std::vector<unsigned char> HybridRecords()
{
    std::vector<unsigned char> records;
    // A package uses the same body type as a core; 0x7 covers processors 0, 1 and 2.
    PROCESSOR_RELATIONSHIP package = Core(0x7, 0);
    Append(records, RelationProcessorPackage, package);
    Append(records, RelationProcessorCore, Core(0x3, 1));
    Append(records, RelationProcessorCore, Core(0x4, 0));
    Append(records, RelationCache, Cache(1, CacheData, 48 << 10, 0x3));
    Append(records, RelationCache, Cache(1, CacheInstruction, 32 << 10, 0x3));
    Append(records, RelationCache, Cache(3, CacheUnified, 8 << 20, 0x7));
    NUMA_NODE_RELATIONSHIP node;
    std::memset(&node, 0, sizeof node);
    node.GroupMask.Mask = 0x7;
    Append(records, RelationNumaNode, node);
    return records;
}

}  // namespace

TEST(TopologyWindows, RecordsOfEveryRelationship)
{
    const std::vector<unsigned char> records = HybridRecords();
    const MachineTopology m = TopologyFromInformationEx(records.data(), records.size());
    EXPECT_EQ(m.source, "GetLogicalProcessorInformationEx");
    EXPECT_EQ(m.packages, 1);
    ASSERT_EQ(m.cores.size(), 2u);
    // Mask 0x3 has bits 0 and 1 set and 0x4 has bit 2, which gives these two lists.
    EXPECT_EQ(m.cores[0].processors, (std::vector<int>{0, 1}));
    EXPECT_EQ(m.cores[1].processors, (std::vector<int>{2}));
    ASSERT_EQ(m.caches.size(), 3u);
    EXPECT_EQ(m.caches[0].kind, CacheKind::Data);
    EXPECT_EQ(m.caches[1].kind, CacheKind::Instruction);
    EXPECT_EQ(m.caches[2].sizeBytes, 8u << 20);
    EXPECT_EQ(m.caches[2].processors, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(m.nodes.size(), 1u);
    EXPECT_EQ(m.nodes[0].processors, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(m.kinds.size(), 2u);
    // The kinds are sorted by rising efficiency class, not by record order: the core with
    // processor 2 was appended second but comes first here.
    EXPECT_EQ(m.kinds[0].efficiency, 0);
    EXPECT_EQ(m.kinds[0].processors, (std::vector<int>{2}));
    EXPECT_EQ(m.kinds[1].efficiency, 1);
    EXPECT_EQ(m.kinds[1].processors, (std::vector<int>{0, 1}));
}

TEST(TopologyWindows, RecordsCutShortStopTheReading)
{
    const std::vector<unsigned char> records = HybridRecords();
    // The cuts leave no data, less than a head, a head without its body, and all records but for
    // the last byte of the node.
    for (size_t cut : {size_t(0), size_t(3), kHead, records.size() - 1}) {
        const MachineTopology m = TopologyFromInformationEx(records.data(), cut);
        // The longest cut still leaves all three cache records whole, so only an upper bound holds
        // for every cut.
        EXPECT_LE(m.caches.size(), 3u) << cut;
        EXPECT_TRUE(m.nodes.empty()) << "the last record is cut off at " << cut;
    }
    std::vector<unsigned char> zero = HybridRecords();
    // A reader stepping by Size would never move past this record. It is the package's, so a count
    // of 0 packages shows that the reading stopped before using it.
    reinterpret_cast<SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX*>(zero.data())->Size = 0;
    EXPECT_EQ(TopologyFromInformationEx(zero.data(), zero.size()).packages, 0) << "a record of size 0";
}

TEST(TopologyWindows, ThePlainCallsEntries)
{
    // The plain call's entries all have one fixed size and carry neither a Size field nor a group,
    // so the reader needs only the array and its length in bytes.
    SYSTEM_LOGICAL_PROCESSOR_INFORMATION entries[3];
    std::memset(entries, 0, sizeof entries);
    entries[0].Relationship = RelationProcessorCore;
    entries[0].ProcessorMask = 0x3;
    entries[1].Relationship = RelationCache;
    // For a cache entry the mask names the processors that share it, just as it names a core's
    // threads in the entry before.
    entries[1].ProcessorMask = 0x3;
    entries[1].Cache.Level = 2;
    entries[1].Cache.Type = CacheUnified;
    entries[1].Cache.Size = 1 << 20;
    entries[2].Relationship = RelationProcessorPackage;
    entries[2].ProcessorMask = 0x3;
    const MachineTopology m = TopologyFromInformation(entries, sizeof entries);
    EXPECT_EQ(m.source, "GetLogicalProcessorInformation");
    EXPECT_EQ(m.packages, 1);
    ASSERT_EQ(m.cores.size(), 1u);
    EXPECT_EQ(m.cores[0].processors, (std::vector<int>{0, 1}));
    ASSERT_EQ(m.caches.size(), 1u);
    EXPECT_EQ(m.caches[0].level, 2);
    EXPECT_EQ(m.caches[0].sizeBytes, 1u << 20);
    // These entries carry no efficiency class, so there is nothing to tell kinds of cores apart
    // by.
    EXPECT_TRUE(m.kinds.empty());
}
