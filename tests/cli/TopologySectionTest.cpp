// The machine's model in reports: the "topology" object and its text lines, on a model
// written out by hand (a hybrid of two kinds, one processor not allowed).
#include <gtest/gtest.h>

#include "cli/machine/MachineSection.h"
#include "cli/machine/TopologySection.h"
#include "report/JsonWriter.h"

namespace {

// Checks how a machine model is turned into JSON, into labelled text lines and into the machine
// section of a report. Most tests start from the model built here, returned by value so that a
// test can change its own copy. Others use a nearly empty model, where unknown counts must come
// out as null and missing lists as empty, or a description that has no model yet.
MachineTopology Hybrid()
{
    MachineTopology m;
    m.source = "hwloc 2.9.0";
    m.processors = {0, 1, 2, 3, 4};
    // Processor 2 exists but is left out, which gives "4 of 5 processors allowed" and the broken
    // range "0-1,3-4".
    m.allowed = {0, 1, 3, 4};
    m.packages = 1;
    // Only the first core has two processors, so the text says "up to 2 threads" and the JSON
    // gives 2 per core.
    m.cores = {{0, {0, 1}}, {0, {2}}, {0, {3}}, {0, {4}}};
    m.caches = {{2, CacheKind::Unified, 2 << 20, {0, 1}}, {2, CacheKind::Unified, 2 << 20, {2, 3, 4}},
                {3, CacheKind::Unified, 36 << 20, {0, 1, 2, 3, 4}}};
    // The 64-bit literal is needed: 16 << 30 is 17179869184, beyond 32 bits.
    m.nodes = {{0, {0, 1, 2, 3, 4}, 16ull << 30}};
    m.kinds = {{0, "IntelAtom", {2, 3, 4}}, {1, "IntelCore", {0, 1}}};
    return m;
}

}  // namespace

TEST(TopologySectionTest, JsonNamesEveryInstanceNodeAndKind)
{
    // Each piece is searched for on its own, so the order of the members around it is left open.
    const std::string json = WriteJsonValue(TopologyValue(Hybrid()));
    for (const char* piece :
         {"\"processors\": [0,1,2,3,4]", "\"allowed_processors\": [0,1,3,4]", "\"packages\": 1",
          "\"cores\": 4", "\"threads_per_core\": 2",
          "\"level\": 2, \"type\": \"unified\", \"size_bytes\": 2097152, \"instances\": [[0,1],[2,3,4]]",
          "\"instances\": [[0,1,2,3,4]]", "\"node\": 0", "\"memory_bytes\": 17179869184",
          "\"efficiency\": 0, \"name\": \"IntelAtom\", \"processors\": [2,3,4]"})
        EXPECT_NE(json.find(piece), std::string::npos) << piece << "\n" << json;
}

TEST(TopologySectionTest, UnknownCountsAreNull)
{
    MachineTopology m;
    m.source = "GetProcessAffinityMask";
    // The counts and lists not set here keep their defaults, which stand for unknown.
    m.processors = m.allowed = {0};
    const std::string json = WriteJsonValue(TopologyValue(m));
    for (const char* piece : {"\"packages\": null", "\"cores\": null", "\"threads_per_core\": null",
                              "\"caches\": []", "\"nodes\": []", "\"kinds\": []"})
        EXPECT_NE(json.find(piece), std::string::npos) << piece << "\n" << json;
}

TEST(TopologySectionTest, TextLines)
{
    using Lines = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(TopologyLines(Hybrid()),
              (Lines{{"topology:", "1 package, 4 cores of up to 2 threads, 4 of 5 processors allowed "
                                   "(0-1,3-4), from hwloc 2.9.0"},
                     {"sharing:", "L2 2 MiB: 2 instances, 3 processors each; L3 36 MiB: 1 instance, "
                                  "5 processors each"},
                     {"nodes:", "node 0: 0-4, 16384 MiB"},
                     {"kinds:", "IntelAtom (efficiency 0): 2-4; IntelCore (efficiency 1): 0-1"}}));

    // Without kinds the fourth line is dropped, not written empty.
    MachineTopology alike = Hybrid();
    alike.kinds.clear();
    EXPECT_EQ(TopologyLines(alike).size(), 3u) << "no kinds line";
}

TEST(TopologySectionTest, MachineSectionCarriesTheModelOnlyWhenRead)
{
    MachineDescription machine;
    EXPECT_NE(WriteJsonValue(MachineSection(machine, {})).find("\"topology\": null"), std::string::npos);
    machine.topology = Hybrid();
    EXPECT_NE(WriteJsonValue(MachineSection(machine, {})).find("\"allowed_processors\": [0,1,3,4]"),
              std::string::npos);
    // The leading line break pins the label to the start of a line.
    EXPECT_NE(MachineText(machine, {}).find("\ntopology:   1 package, 4 cores"), std::string::npos);
}

TEST(TopologySectionTest, BinarySizes)
{
    // A unit is used only when it divides the size evenly: 49152 is 48 × 1024, while 1 MiB and
    // 1024 bytes is no whole number of MiB and so reads 1025 KiB.
    const struct { uint64_t bytes; const char* text; } cases[] = {
        {0, "0 bytes"}, {100, "100 bytes"}, {49152, "48 KiB"}, {1 << 20, "1 MiB"},
        {(1 << 20) + 1024, "1025 KiB"}, {32ull << 20, "32 MiB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BinarySize(c.bytes), c.text);
}
