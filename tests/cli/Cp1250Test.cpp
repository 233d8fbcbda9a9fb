// The runner's Windows-1250 table against the platform's own converter, byte by byte.
#include <gtest/gtest.h>

#include <string>

#include "cli/text/Cp1250.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace {

// The platform's code point for one byte, or 0 when it has none.
unsigned PlatformCodePoint(unsigned char byte)
{
#ifdef _WIN32
    const char in = static_cast<char>(byte);
    wchar_t out[2] = {};
    if (MultiByteToWideChar(1250, MB_ERR_INVALID_CHARS, &in, 1, out, 2) != 1)
        return 0;
    return out[0];
#else
    iconv_t cd = iconv_open("UTF-32LE", "CP1250");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return 0;
    char in = static_cast<char>(byte);
    unsigned char out[4] = {};
    char* inPtr = &in;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t inLeft = 1, outLeft = 4;
    const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == static_cast<size_t>(-1) || outLeft != 0)
        return 0;
    return out[0] | (out[1] << 8) | (out[2] << 16) | (unsigned(out[3]) << 24);
#endif
}

TEST(Cp1250Test, EveryDefinedByteMatchesThePlatform)
{
    const unsigned char undefined[] = {0x81, 0x83, 0x88, 0x90, 0x98};
    for (unsigned byte = 1; byte < 256; ++byte) {
        bool isUndefined = false;
        for (unsigned char u : undefined)
            isUndefined = isUndefined || u == byte;
        if (isUndefined) {
            EXPECT_EQ(Cp1250CodePoint(static_cast<unsigned char>(byte)), 0xFFFDu) << byte;
            continue;
        }
        const unsigned expected = PlatformCodePoint(static_cast<unsigned char>(byte));
        if (expected == 0)
            continue;  // the platform has no table for 1250: nothing to compare with
        EXPECT_EQ(Cp1250CodePoint(static_cast<unsigned char>(byte)), expected) << byte;
    }
}

TEST(Cp1250Test, ConvertsTheEngineTextsToUtf8)
{
    // Narrow literals are compiled to Windows-1250; u8 literals stay UTF-8.
    EXPECT_EQ(Cp1250ToUtf8("Idő: 7ms, 10000 teszt"), std::string(u8"Idő: 7ms, 10000 teszt"));
    EXPECT_EQ(Cp1250ToUtf8("Központi memória használata...tesztelés..."),
              std::string(u8"Központi memória használata...tesztelés..."));
    EXPECT_EQ(Cp1250ToUtf8("ŐőŰűÁá€"), std::string(u8"ŐőŰűÁá€"));
    EXPECT_EQ(Cp1250ToUtf8("\x81"), std::string(u8"\uFFFD"));
    EXPECT_EQ(Cp1250ToUtf8(""), "");
    EXPECT_EQ(Cp1250ToUtf8(nullptr), "");
}

}  // namespace
