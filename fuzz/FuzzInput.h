// Reads typed values from a fuzzer's bytes, front to back; past the end everything reads as 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// A small stand-in for clang's FuzzedDataProvider, so that the same targets also build with
// GCC and mingw-w64 for the regression replays.
class FuzzInput
{
public:
    FuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size), m_offset(0) {}

    size_t Remaining() const { return m_size - m_offset; }

    uint8_t Byte()
    {
        return m_offset < m_size ? m_data[m_offset++] : 0;
    }

    uint32_t Bits32()
    {
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<uint32_t>(Byte()) << (8 * i);
        return bits;
    }

    int32_t Int32()
    {
        const uint32_t bits = Bits32();
        int32_t value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // Any single-precision value, NaNs and infinities included.
    float Float()
    {
        const uint32_t bits = Bits32();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // A whole number in low .. high (inclusive), taken from four bytes.
    int64_t InRange(int64_t low, int64_t high)
    {
        const uint64_t span = static_cast<uint64_t>(high - low) + 1;
        return low + static_cast<int64_t>(Bits32() % span);
    }

    // The bytes up to the next 'delimiter' (not included) or to the end.
    std::string Until(char delimiter)
    {
        std::string text;
        while (m_offset < m_size)
        {
            const char c = static_cast<char>(m_data[m_offset++]);
            if (c == delimiter)
                break;
            text.push_back(c);
        }
        return text;
    }

    // Up to 'count' bytes into 'buffer'; what is missing reads as 0.
    void Bytes(void* buffer, size_t count)
    {
        uint8_t* out = static_cast<uint8_t*>(buffer);
        for (size_t i = 0; i < count; ++i)
            out[i] = Byte();
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_offset;
};

// A broken property: say which, then abort, so that libFuzzer keeps the input as a crash and
// a replay fails.
#define FUZZ_CHECK(condition) \
    ((condition) ? (void)0 : FuzzCheckFailed(#condition, __FILE__, __LINE__))

[[noreturn]] void FuzzCheckFailed(const char* condition, const char* file, int line);
