// Cache fit warnings for known cache layouts, and the console progress with a scripted clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/runs/CacheFitWarnings.h"
#include "cli/runs/ConsoleProgress.h"

namespace {

const uint64_t kKiB = 1024;

// 'processors' cores of one thread, each with 48 KB L1 data, 32 KB L1 instruction and 1 MB
// L2 of its own; one 32 MB L3 for every 'perL3' of them (0: one for all).
MachineTopology Machine(int processors, int perL3 = 0)
{
    MachineTopology m;
    for (int p = 0; p < processors; ++p) {
        m.processors.push_back(p);
        m.cores.push_back({0, {p}});
        m.caches.push_back({1, CacheKind::Data, 48 * kKiB, {p}});
        m.caches.push_back({1, CacheKind::Instruction, 32 * kKiB, {p}});
        m.caches.push_back({2, CacheKind::Unified, 1024 * kKiB, {p}});
    }
    m.allowed = m.processors;
    const int each = perL3 == 0 ? processors : perL3;
    for (int first = 0; first < processors; first += each) {
        TopologyCache l3{3, CacheKind::Unified, 32768 * kKiB, {}};
        for (int p = first; p < first + each && p < processors; ++p)
            l3.processors.push_back(p);
        m.caches.push_back(l3);
    }
    return m;
}

// Thread i on processor i.
std::vector<int> InOrder(int threads)
{
    std::vector<int> processors;
    for (int i = 0; i < threads; ++i)
        processors.push_back(i);
    return processors;
}

const MachineTopology kMachine = Machine(32);

std::vector<std::string> CacheFitWarnings(const CliOptions& options, const MachineTopology& m)
{
    return CacheFitWarnings(options, m, InOrder(options.threads));
}

CliOptions Cache(int l1, int l2)
{
    CliOptions options;
    options.command = CliCommand::Cache;
    options.l1KB = l1;
    options.l2KB = l2;
    return options;
}

TEST(CacheFitWarningsTest, NamesTheStagesThatMeasureAnotherLevel)
{
    // Defaults: L1 and L2 stages fit their levels; main memory (4096 KB) fits in L3.
    EXPECT_EQ(CacheFitWarnings(Cache(16, 128), kMachine),
              (std::vector<std::string>{
                  "the main-memory stage's two blocks (4096 KB in all) fit in the 32768 KB L3 "
                  "cache: it measures that cache, not main memory"}));

    const std::vector<std::string> small = CacheFitWarnings(Cache(8, 32), kMachine);
    ASSERT_EQ(small.size(), 2u);
    EXPECT_EQ(small[0], "the L2 stage's two blocks (32 KB in all) fit in the 48 KB L1 data "
                        "cache: it measures L1, not L2");

    const std::vector<std::string> large = CacheFitWarnings(Cache(64, 1023), kMachine);
    ASSERT_EQ(large.size(), 2u);
    EXPECT_EQ(large[0], "the L1 stage's two blocks (64 KB in all) do not fit in the 48 KB L1 "
                        "data cache but in the 1024 KB L2 cache: it measures L2, not L1");
    // 32 × 1023 KB = 32736 KB still just fits in the 32 MB L3.
    EXPECT_EQ(large[1].find("the main-memory stage's two blocks (32736 KB in all) fit in the "
                            "32768 KB L3 cache"),
              0u);

    // Without an L3 the main-memory stage does reach main memory: nothing to say.
    MachineTopology noL3 = kMachine;
    noL3.caches.pop_back();
    EXPECT_TRUE(CacheFitWarnings(Cache(16, 128), noL3).empty());
}

TEST(CacheFitWarningsTest, CountsTheBlocksOfEveryThreadThatSharesACache)
{
    // Each thread's L1 and L2 are its own; the L3 holds the blocks of all of them.
    struct Case { int threads; int l1; int l2; std::vector<std::string> warnings; };
    const Case cases[] = {
        {4, 16, 128,
         {"the main-memory stage's two blocks (4096 KB in all in each of 4 threads) fit in the "
          "32768 KB L3 cache that 4 threads share: it measures that cache, not main memory"}},
        // 8 × 4096 KB = 32768 KB: exactly full still fits; 15 × 4096 KB is main memory.
        {8, 16, 128,
         {"the main-memory stage's two blocks (4096 KB in all in each of 8 threads) fit in the "
          "32768 KB L3 cache that 8 threads share: it measures that cache, not main memory"}},
        {15, 16, 128, {}},
        // An L2 stage too large for a core's L2: the L3 holds 16 threads' blocks, not 17.
        {16, 16, 2048,
         {"the L2 stage's two blocks (2048 KB in all in each of 16 threads) do not fit in the "
          "1024 KB L2 cache but in the 32768 KB L3 cache that 16 threads share: it measures L3, "
          "not L2"}},
        {17, 16, 2048,
         {"the L2 stage's two blocks (2048 KB in all in each of 17 threads) do not fit in the "
          "1024 KB L2 cache: it measures main memory, not L2"}},
    };
    for (const Case& c : cases) {
        CliOptions options = Cache(c.l1, c.l2);
        options.threads = c.threads;
        EXPECT_EQ(CacheFitWarnings(options, kMachine), c.warnings) << c.threads << " threads";
    }
}

// Where the threads run decides who shares: eight threads over four L3 domains put two under
// each, the same eight as SMT siblings of four cores share each core's L1 and L2 too.
TEST(CacheFitWarningsTest, CountsOnlyTheThreadsPlacedUnderOneInstance)
{
    CliOptions options = Cache(16, 128);
    options.threads = 8;
    EXPECT_EQ(CacheFitWarnings(options, Machine(8, 2), InOrder(8)),
              (std::vector<std::string>{
                  "the main-memory stage's two blocks (4096 KB in all in each of 8 threads) fit in "
                  "the 32768 KB L3 cache that 2 threads share: it measures that cache, not main memory"}));

    MachineTopology smt;
    smt.processors = InOrder(8);
    smt.allowed = smt.processors;
    for (int core = 0; core < 4; ++core) {
        const std::vector<int> siblings = {2 * core, 2 * core + 1};
        smt.cores.push_back({0, siblings});
        smt.caches.push_back({1, CacheKind::Data, 48 * kKiB, siblings});
        smt.caches.push_back({2, CacheKind::Unified, 1024 * kKiB, siblings});
    }
    options = Cache(32, 128);
    options.threads = 2;
    EXPECT_EQ(CacheFitWarnings(options, smt, {0, 1}),
              (std::vector<std::string>{
                  "the L1 stage's two blocks (32 KB in all in each of 2 threads) do not fit in the "
                  "48 KB L1 data cache that 2 threads share but in the 1024 KB L2 cache that 2 "
                  "threads share: it measures L2, not L1"}));
    EXPECT_TRUE(CacheFitWarnings(options, smt, {0, 2}).empty()) << "one thread a core";
}

TEST(CacheFitWarningsTest, SaysNothingOfTheSweepAndStaysQuietWithoutCaches)
{
    // The sweep times first touch of fresh blocks: where they would fit does not matter,
    // also for the 16 to 32 MB blocks that fit a 32 MB L3.
    CliOptions sweep;
    sweep.command = CliCommand::Sweep;
    sweep.startMB = 16;
    sweep.endMB = 64;
    sweep.stepMB = 16;
    EXPECT_TRUE(CacheFitWarnings(sweep, kMachine).empty());
    sweep.startMB = 1;
    sweep.endMB = 2;
    sweep.stepMB = 1;
    EXPECT_TRUE(CacheFitWarnings(sweep, kMachine).empty());

    EXPECT_TRUE(CacheFitWarnings(Cache(16, 128), MachineTopology()).empty());
    MachineTopology onlyInstructions = kMachine;
    onlyInstructions.caches = {{1, CacheKind::Instruction, 32 * kKiB, {0}}};
    EXPECT_TRUE(CacheFitWarnings(Cache(16, 128), onlyInstructions).empty());
}

uint64_t g_nowNs = 0;
uint64_t FakeNs() { return g_nowNs; }

TEST(ConsoleProgressTest, WritesEachLineAsUtf8WithTheRunWhenThereAreSeveral)
{
    std::string out;
    g_nowNs = 0;
    ConsoleProgress progress([&](const std::string& text) { out += text; }, false, 2, FakeNs);
    progress.RunStarting(0, 1);
    progress.WriteAt(10, 10, "L1 cache használata...tesztelés...");
    EXPECT_EQ(out, std::string(u8"L1 cache használata...tesztelés...") + "\n");
    out.clear();
    progress.RunStarting(1, 3);
    progress.WriteAt(10, 25, "Teszt kész.");
    progress.Finish();
    EXPECT_EQ(out, std::string("[run 2/3] ") + u8"Teszt kész." + "\n");
}

TEST(ConsoleProgressTest, OnATerminalTheStatusIsOneLineRewrittenAfterTwoSeconds)
{
    std::string out;
    g_nowNs = 1000;
    ConsoleProgress progress([&](const std::string& text) { out += text; }, true, 4, FakeNs);
    progress.RunStarting(0, 2);
    progress.WriteAt(0, 0, "a");
    EXPECT_EQ(out, "[run 1/2] a\n");  // too early for a status
    out.clear();

    g_nowNs = 1000 + ConsoleProgress::kStatusDelayNs + 400000000;  // 2.4 s
    progress.WriteAt(0, 0, "b");
    const std::string status = "step 2 of 4, 2.4 s elapsed, about 2.4 s left";
    EXPECT_EQ(out, "[run 1/2] b\n" + status);
    out.clear();

    // A line of the command's own and a step: each erases the status and draws it again.
    const std::string erase = "\r" + std::string(status.size(), ' ') + "\r";
    progress.Line("c\n");
    EXPECT_EQ(out, erase + "c\n" + status);
    out.clear();
    g_nowNs += 600000000;
    progress.Step();
    const std::string later = "step 3 of 4, 3.0 s elapsed, about 1.0 s left";
    EXPECT_EQ(out, erase + later);
    out.clear();
    // A step with its line: the status is erased once and drawn once, after the line.
    progress.Step("d\n");
    const std::string last = "step 4 of 4, 3.0 s elapsed, about 0.0 s left";
    EXPECT_EQ(out, "\r" + std::string(later.size(), ' ') + "\r" + "d\n" + last);
    out.clear();

    progress.Finish();
    EXPECT_EQ(out, "\r" + std::string(last.size(), ' ') + "\r");
    out.clear();
    progress.Finish();
    EXPECT_EQ(out, "");
    // The warnings after the measurements: no status is left under them.
    progress.Line("warning\n");
    EXPECT_EQ(out, "warning\n");
}

// What reaches a pipe: never a carriage return, the status a whole line of its own, once
// the command has run 2 s and then at most every 10 s.
TEST(ConsoleProgressTest, ElsewhereTheStatusIsAnOccasionalWholeLine)
{
    std::string out;
    g_nowNs = 0;
    ConsoleProgress progress([&](const std::string& text) { out += text; }, false, 100, FakeNs);
    progress.Step();
    g_nowNs = ConsoleProgress::kStatusDelayNs;
    progress.Line("first\n");
    for (int i = 0; i < 20; ++i) {
        g_nowNs += 1000000000;  // a second a step
        progress.Step();
    }
    progress.Finish();
    EXPECT_EQ(out, "first\n"
                   "progress: step 1 of 100, 2.0 s elapsed, about 198.0 s left\n"
                   "progress: step 11 of 100, 12.0 s elapsed, about 97.1 s left\n"
                   "progress: step 21 of 100, 22.0 s elapsed, about 82.8 s left\n");
    EXPECT_EQ(out.find('\r'), std::string::npos);
}

TEST(ConsoleProgressTest, TheStatusSaysWhatItKnows)
{
    struct Case { int done; int steps; uint64_t ns; const char* text; };
    const Case cases[] = {
        {5, 20, 10000000000, "step 5 of 20, 10.0 s elapsed, about 30.0 s left"},
        {0, 20, 2500000000, "step 0 of 20, 2.5 s elapsed"},   // nothing to estimate from yet
        {20, 20, 3000000000, "step 20 of 20, 3.0 s elapsed, about 0.0 s left"},
        {21, 20, 3000000000, "step 21, 3.0 s elapsed"},       // more steps than planned
        {4, 0, 3000000000, "step 4, 3.0 s elapsed"},          // steps not known
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConsoleProgress::StatusText(c.done, c.steps, c.ns), c.text) << c.done;
}

}  // namespace
