// The chain set: one cycle per chain through every line of its part, and the kernels that
// walk the chains end where a plain walk in C ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/latency/ChainKernels.h"
#include "engine/latency/ChainLatency.h"
#include "engine/latency/ChainSet.h"

namespace {

// Links random pointer cycles into blocks of memory and checks their shape, the kernels that
// follow them and the latency figures drawn from them. A block is zeroed words cut into lines;
// LinkChainSet splits those lines among the chains and returns one start pointer per chain, which
// the tests follow by hand or hand to a kernel. Lines are compared by index, not by address, so
// results from separate blocks can be matched. The one spare word at the end is left out of
// Bytes().
struct Block
{
    explicit Block(size_t lines) : words(lines * kChainSetLineBytes / sizeof(void*) + 1) {}
    void* Data() { return words.data(); }
    size_t Bytes() const { return (words.size() - 1) * sizeof(void*); }
    std::vector<void*> words;
};

// The division rounds down, so an address anywhere inside a line gives that line's index. An
// address before the block turns into a huge index, which the range checks of the callers reject.
size_t LineOf(Block& block, void* address)
{
    const unsigned char* base = static_cast<unsigned char*>(block.Data());
    return static_cast<size_t>(static_cast<unsigned char*>(address) - base) / kChainSetLineBytes;
}

TEST(ChainSetTest, EachChainIsOneCycleThroughItsPart)
{
    const struct
    {
        size_t lines;
        int chains;
    } cases[] = {{2, 1}, {97, 1}, {100, 2}, {101, 3}, {1000, 7}, {128, 64}, {1000, 64}};
    // The set of seen lines is shared by all chains of a case, so a line that sits in two chains
    // fails just like one visited twice.
    for (const auto& c : cases) {
        Block block(c.lines);
        const std::vector<void*> starts = LinkChainSet(block.Data(), block.Bytes(), c.chains, 42);
        ASSERT_EQ(starts.size(), static_cast<size_t>(c.chains));
        std::set<size_t> seen;
        for (int chain = 0; chain < c.chains; ++chain) {
            const size_t first = ChainPartStart(c.lines, c.chains, chain);
            const size_t end = ChainPartStart(c.lines, c.chains, chain + 1);
            EXPECT_EQ(LineOf(block, starts[chain]), first);
            void* p = starts[chain];
            size_t steps = 0;
            do {
                const size_t line = LineOf(block, p);
                ASSERT_GE(line, first) << c.lines << " lines, chain " << chain;
                ASSERT_LT(line, end) << c.lines << " lines, chain " << chain;
                ASSERT_TRUE(seen.insert(line).second) << "line " << line << " twice";
                p = *static_cast<void**>(p);
            } while (p != starts[chain] && ++steps <= c.lines);
            EXPECT_EQ(steps + 1, end - first) << c.lines << " lines, chain " << chain;
        }
        EXPECT_EQ(seen.size(), c.lines);
        EXPECT_EQ(ChainPartStart(c.lines, c.chains, c.chains), c.lines);
    }
}

TEST(ChainSetTest, RefusesCountsOutsideTheRangeAndTooFewLines)
{
    Block block(128);
    for (int chains : {0, -1, 65}) {
        EXPECT_TRUE(LinkChainSet(block.Data(), block.Bytes(), chains, 1).empty()) << chains;
        EXPECT_EQ(ChainKernelFor(chains), nullptr) << chains;
    }
    // Each chain needs two lines: 64 chains are refused on 127 lines, while the case of 128 lines
    // above is accepted.
    EXPECT_TRUE(LinkChainSet(block.Data(), 127 * kChainSetLineBytes, 64, 1).empty());
    EXPECT_FALSE(MeasureChainLatency(block.Data(), block.Bytes(), 65, 1000, 1).measured);
    EXPECT_FALSE(MeasureChainLatency(block.Data(), kChainSetLineBytes, 1, 1000, 1).measured);
}

TEST(ChainSetTest, TheSameSeedGivesTheSameCycles)
{
    Block a(500), b(500), c(500);
    LinkChainSet(a.Data(), a.Bytes(), 4, 7);
    LinkChainSet(b.Data(), b.Bytes(), 4, 7);
    LinkChainSet(c.Data(), c.Bytes(), 4, 8);
    std::vector<size_t> lineA, lineB, lineC;
    for (size_t line = 0; line < 500; ++line) {
        // The first word of a line holds the pointer to the next line of its chain.
        lineA.push_back(LineOf(a, a.words[line * kChainSetLineBytes / sizeof(void*)]));
        lineB.push_back(LineOf(b, b.words[line * kChainSetLineBytes / sizeof(void*)]));
        lineC.push_back(LineOf(c, c.words[line * kChainSetLineBytes / sizeof(void*)]));
    }
    EXPECT_EQ(lineA, lineB);
    EXPECT_NE(lineA, lineC);
}

// Every kernel from 1 to 64 chains: after its steps, each chain's pointer is where following
// the chain in C puts it, and 0 turns move nothing.
TEST(ChainKernelsTest, EveryKernelEndsWhereAPlainWalkEnds)
{
    for (int chains = 1; chains <= kMostChains; ++chains) {
        const ChainKernelEntry* kernel = ChainKernelFor(chains);
        ASSERT_NE(kernel, nullptr);
        EXPECT_EQ(kernel->chains, chains);
        EXPECT_EQ(kernel->inRegisters, chains <= kChainsInRegisters);
        EXPECT_GE(kernel->chains * kernel->stepsPerTurn, 16);
        // The 5 lines beyond 13 a chain keep the parts from all being equal, except with 1 or 5
        // chains.
        Block block(static_cast<size_t>(chains) * 13 + 5);
        const std::vector<void*> starts = LinkChainSet(block.Data(), block.Bytes(), chains, 99);
        for (size_t turns : {size_t(0), size_t(1), size_t(7)}) {
            // The kernel advances the pointers in place, so each run gets a fresh copy and the
            // starts remain for the plain walk.
            std::vector<void*> pointers = starts;
            kernel->follow(pointers.data(), turns);
            for (int chain = 0; chain < chains; ++chain) {
                void* expected = starts[chain];
                for (size_t step = 0; step < turns * kernel->stepsPerTurn; ++step)
                    expected = *static_cast<void**>(expected);
                ASSERT_EQ(pointers[chain], expected) << chains << " chains, chain " << chain << ", "
                                                     << turns << " turns";
            }
        }
    }
}

TEST(ChainLatencyTest, MeasuresAPositiveTimePerLoad)
{
    Block block(4096);
    for (int chains : {1, 5, 64}) {
        const ChainLatency latency = MeasureChainLatency(block.Data(), block.Bytes(), chains, 20000, 3);
        ASSERT_TRUE(latency.measured) << chains;
        EXPECT_GT(latency.nsPerLoad, 0) << chains;
        // A lower bound, not an exact count: a round may make more loads than the 20000 asked for.
        EXPECT_GE(latency.loadsPerRound, 20000u);
        EXPECT_EQ(latency.chains, chains);
    }
}

TEST(ChainLatencyTest, MissesInFlightAreOneChainsTimeOverNChains)
{
    // The result is the first time over the second, so 100 ns against 25 ns gives 4. A zero or
    // negative time gives 0 instead of a division.
    const struct
    {
        double one, many, inFlight;
    } cases[] = {{100, 100, 1}, {100, 25, 4}, {90, 10, 9}, {0, 5, 0}, {5, 0, 0}, {-1, 5, 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(EffectiveMissesInFlight(c.one, c.many), c.inFlight) << c.one << " / " << c.many;
}

}  // namespace
