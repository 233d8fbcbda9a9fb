// Every kernel of the table that this machine can run, judged by its effect on small blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/bandwidth/KernelTable.h"

namespace {

const unsigned char kGuard = 0xEE;
const size_t kLine = 64;

// A block of `size` bytes on a 64-byte boundary, a guard line on each side.
class GuardedBlock
{
public:
    explicit GuardedBlock(size_t size) : m_storage(size + 4 * kLine, kGuard), m_size(size)
    {
        const uintptr_t address = reinterpret_cast<uintptr_t>(m_storage.data()) + kLine;
        m_data = reinterpret_cast<unsigned char*>((address + kLine - 1) & ~(kLine - 1));
    }
    unsigned char* Data() const { return m_data; }
    std::vector<unsigned char> Bytes() const { return {m_data, m_data + m_size}; }
    bool GuardsIntact() const
    {
        for (size_t i = 1; i <= kLine; ++i)
            if (m_data[-static_cast<ptrdiff_t>(i)] != kGuard || m_data[m_size + i - 1] != kGuard)
                return false;
        return true;
    }

private:
    std::vector<unsigned char> m_storage;
    unsigned char* m_data;
    size_t m_size;
};

// Bytes that differ from one another and from the guard and the write pattern.
void FillDistinct(GuardedBlock& block, size_t size, unsigned seed)
{
    for (size_t i = 0; i < size; ++i)
        block.Data()[i] = static_cast<unsigned char>((i * 7 + seed) % 251);
}

template <typename T>
void FillElements(GuardedBlock& block, size_t size, T first, T step)
{
    T* elements = reinterpret_cast<T*>(block.Data());
    for (size_t k = 0; k < size / sizeof(T); ++k)
        elements[k] = static_cast<T>(first + static_cast<T>(k) * step);
}

// a = b + s·c in the element type of the width: wrapping integers in general registers,
// doubles in vector registers (small whole numbers and halves, exact in double).
template <typename T>
void ExpectTriad(const GuardedBlock& a, const GuardedBlock& b, const GuardedBlock& c, size_t size)
{
    const T* as = reinterpret_cast<const T*>(a.Data());
    const T* bs = reinterpret_cast<const T*>(b.Data());
    const T* cs = reinterpret_cast<const T*>(c.Data());
    for (size_t k = 0; k < size / sizeof(T); ++k)
        ASSERT_EQ(as[k], static_cast<T>(bs[k] + static_cast<T>(kTriadScale) * cs[k])) << k;
}

template <typename T>
void PrepareTriad(GuardedBlock& b, GuardedBlock& c, size_t size, T bFirst, T cFirst, T step)
{
    FillElements<T>(b, size, bFirst, step);
    FillElements<T>(c, size, cFirst, step);
}

class KernelEffect : public ::testing::TestWithParam<size_t>
{
protected:
    const KernelRow& Row() const { return KernelTable()[GetParam()]; }

    void SetUp() override
    {
        const char* missing = KernelMissing(Row(), ReadProcessorFeatures());
        if (missing != nullptr)
            GTEST_SKIP() << Row().name << ": " << missing;
    }
};

// One step (the loop once) and three steps (the loop again), each in two passes.
TEST_P(KernelEffect, DoesWhatItsNameSaysUpToTheLastByteAndNothingBeyond)
{
    const KernelRow& row = Row();
    for (size_t steps : {1u, 3u}) {
        const size_t size = steps * row.stepBytes;
        SCOPED_TRACE(size);
        GuardedBlock target(size), source(size), scaled(size);
        FillDistinct(target, size, 3);
        FillDistinct(source, size, 11);
        FillDistinct(scaled, size, 29);
        if (row.kind == KernelKind::Triad) {
            if (row.widthBits == 32)
                PrepareTriad<uint32_t>(source, scaled, size, 0xFFFFFFF0u, 0x60000000u, 0x01010101u);
            else if (row.widthBits == 64)
                PrepareTriad<uint64_t>(source, scaled, size, ~0ull - 5, 1ull << 62, 0x0101010101ull);
            else
                PrepareTriad<double>(source, scaled, size, -100.5, 7.25, 0.5);
        }
        const std::vector<unsigned char> before = target.Bytes();
        const std::vector<unsigned char> sourceBefore = source.Bytes();
        const std::vector<unsigned char> scaledBefore = scaled.Bytes();

        KernelBlocks blocks;
        blocks.target = target.Data();
        blocks.source = source.Data();
        blocks.scaled = scaled.Data();
        row.run(blocks, size, 2);

        const std::vector<unsigned char> after = target.Bytes();
        switch (row.kind) {
        case KernelKind::Read:
            EXPECT_EQ(after, before);
            break;
        case KernelKind::Write:
        case KernelKind::WriteNt:
            EXPECT_EQ(after, std::vector<unsigned char>(size, kWritePatternByte));
            break;
        case KernelKind::Copy:
        case KernelKind::CopyNt:
            EXPECT_EQ(after, sourceBefore);
            break;
        case KernelKind::Triad:
            if (row.widthBits == 32)
                ExpectTriad<uint32_t>(target, source, scaled, size);
            else if (row.widthBits == 64)
                ExpectTriad<uint64_t>(target, source, scaled, size);
            else
                ExpectTriad<double>(target, source, scaled, size);
            break;
        case KernelKind::Mix3To1:
        case KernelKind::Mix2To1:
        case KernelKind::Mix1To1: {
            // Of each group of lines, the read ones are left as they were; the last line is
            // written with the last register read, that is the last width's bytes of the line
            // before it, over and over.
            const size_t group = row.stepBytes / kLine;
            const size_t width = row.widthBits / 8;
            std::vector<unsigned char> expected = before;
            for (size_t line = group - 1; line * kLine < size; line += group) {
                const unsigned char* last = &before[line * kLine - width];
                for (size_t k = 0; k < kLine; ++k)
                    expected[line * kLine + k] = last[k % width];
            }
            EXPECT_EQ(after, expected);
            break;
        }
        }
        EXPECT_EQ(source.Bytes(), sourceBefore);
        EXPECT_EQ(scaled.Bytes(), scaledBefore);
        EXPECT_TRUE(target.GuardsIntact());
        EXPECT_TRUE(source.GuardsIntact());
        EXPECT_TRUE(scaled.GuardsIntact());
    }
}

TEST_P(KernelEffect, DoesNothingForNoBytesOrNoPasses)
{
    const size_t size = Row().stepBytes;
    GuardedBlock target(size), source(size), scaled(size);
    FillDistinct(target, size, 3);
    const std::vector<unsigned char> before = target.Bytes();
    KernelBlocks blocks;
    blocks.target = target.Data();
    blocks.source = source.Data();
    blocks.scaled = scaled.Data();
    Row().run(blocks, 0, 2);
    Row().run(blocks, size, 0);
    EXPECT_EQ(target.Bytes(), before);
    EXPECT_TRUE(target.GuardsIntact());
}

std::string RowName(const ::testing::TestParamInfo<size_t>& info)
{
    std::string name = KernelTable()[info.param].name;
    for (char& c : name)
        if (c == '-' || c == ':')
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, KernelEffect, ::testing::Range<size_t>(0, KernelTable().size()),
                         RowName);

}  // namespace
