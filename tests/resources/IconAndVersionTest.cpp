// The icon group IDR_MAINFRAME (a 32x32 and a 16x16 image of 16 colours) and the version
// block, read back from the test program's own file.
#include "ResourceTestSupport.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace resource_test;

namespace {

#pragma pack(push, 2)
// The layout of an RT_GROUP_ICON resource: a header, then one entry per image.
struct GroupIconHeader {
    // Three words, 6 bytes in all, so the first entry starts at offset 6.
    WORD reserved;
    WORD type;  // 1 for icons
    WORD count;
};
// With 2-byte packing an entry takes 14 bytes (4 + 2 + 2 + 4 + 2), so the second one starts at 6 +
// 14 = 20. Default alignment would pad it to 16 and shift the second entry's fields by two bytes.
struct GroupIconEntry {
    BYTE width;
    BYTE height;
    BYTE colorCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytesInRes;
    WORD id;  // name of the RT_ICON resource
};
#pragma pack(pop)

// Gives a pointer straight into the loaded module, so the caller frees nothing and must not write
// to it. If the resource is missing the answer is nullptr and *size stays as it was, so callers
// start it at 0 and check the pointer first.
const void* ResourceData(LPCWSTR type, LPCWSTR name, DWORD* size)
{
    HRSRC found = FindResourceExW(Module(), type, name, kEnglishUs);
    if (found == nullptr)
        return nullptr;
    *size = SizeofResource(Module(), found);
    return LockResource(LoadResource(Module(), found));
}

// The colour bitmap's size of an icon loaded at the asked size; {0, 0} if it does not load.
SIZE LoadedIconSize(int width, int height)
{
    SIZE size = {0, 0};
    auto icon = static_cast<HICON>(LoadImageW(Module(), MAKEINTRESOURCEW(IDR_MAINFRAME),
                                              IMAGE_ICON, width, height, LR_DEFAULTCOLOR));
    if (icon == nullptr)
        return size;
    ICONINFO info = {};
    // GetIconInfo makes copies of both bitmaps for the caller. They are deleted here even when
    // GetObjectW fails, or the GDI handles would leak.
    if (GetIconInfo(icon, &info)) {
        BITMAP bitmap = {};
        if (info.hbmColor != nullptr && GetObjectW(info.hbmColor, sizeof bitmap, &bitmap))
            size = {bitmap.bmWidth, bitmap.bmHeight};
        if (info.hbmColor != nullptr)
            DeleteObject(info.hbmColor);
        if (info.hbmMask != nullptr)
            DeleteObject(info.hbmMask);
    }
    DestroyIcon(icon);
    return size;
}

// The version resource of the running test program's file.
std::vector<BYTE> OwnVersionInfo()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    std::vector<BYTE> data(size);
    // A size of 0 means no version block was found, and the read is then skipped. Both failures
    // end in an empty vector, which the tests assert against before they query it.
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, data.data()))
        data.clear();
    return data;
}

}  // namespace

TEST(Icon, GroupHoldsA32And16PixelImageOf16Colours)
{
    DWORD size = 0;
    const auto* group = static_cast<const BYTE*>(
        ResourceData(RT_GROUP_ICON, MAKEINTRESOURCEW(IDR_MAINFRAME), &size));
    ASSERT_NE(group, nullptr);
    const auto* header = reinterpret_cast<const GroupIconHeader*>(group);
    // The casts above read nothing; the size is checked before the header is read, and again at
    // the full 6 + 2 * 14 = 34 bytes before the entries are.
    ASSERT_GE(size, sizeof(GroupIconHeader));
    EXPECT_EQ(header->type, 1);
    ASSERT_EQ(header->count, 2);
    ASSERT_GE(size, sizeof(GroupIconHeader) + 2 * sizeof(GroupIconEntry));

    const auto* entries = reinterpret_cast<const GroupIconEntry*>(group + sizeof(GroupIconHeader));
    const int expectedSizes[] = {32, 16};
    for (int i = 0; i < 2; ++i) {
        const GroupIconEntry& entry = entries[i];
        SCOPED_TRACE(testing::Message() << "image " << i);
        EXPECT_EQ(entry.width, expectedSizes[i]);
        EXPECT_EQ(entry.height, expectedSizes[i]);
        EXPECT_EQ(entry.colorCount, 16);
        EXPECT_EQ(entry.bitCount, 4);

        // The image itself: a 4-bit bitmap, its height doubled for the AND mask.
        DWORD imageSize = 0;
        // The entry's id leads to the image's own RT_ICON resource, whose real size must agree
        // with the one the group states.
        const auto* image = static_cast<const BITMAPINFOHEADER*>(
            ResourceData(RT_ICON, MAKEINTRESOURCEW(entry.id), &imageSize));
        ASSERT_NE(image, nullptr);
        ASSERT_GE(imageSize, sizeof(BITMAPINFOHEADER));
        EXPECT_EQ(imageSize, entry.bytesInRes);
        EXPECT_EQ(image->biSize, sizeof(BITMAPINFOHEADER));
        EXPECT_EQ(image->biWidth, expectedSizes[i]);
        EXPECT_EQ(image->biHeight, 2 * expectedSizes[i]);
        EXPECT_EQ(image->biBitCount, 4);
        EXPECT_EQ(image->biCompression, static_cast<DWORD>(BI_RGB));
    }
}

TEST(Icon, LoadsAtBothSizes)
{
    for (int pixels : {32, 16}) {
        const SIZE size = LoadedIconSize(pixels, pixels);
        EXPECT_EQ(size.cx, pixels);
        EXPECT_EQ(size.cy, pixels);
    }
}

TEST(Icon, GroupIsEnglishUsOnly)
{
    // Comparing whole lists catches a missing resource (empty list) as well as a second language
    // (two items).
    EXPECT_EQ(LanguagesOf(RT_GROUP_ICON, MAKEINTRESOURCEW(IDR_MAINFRAME)),
              LanguageList{kEnglishUs});
}

TEST(Version, FixedPartIsVersion1001ForAWindowsApplication)
{
    const std::vector<BYTE> data = OwnVersionInfo();
    ASSERT_FALSE(data.empty());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root path yields the fixed part. The pointer lies inside data, so the vector must stay
    // alive and unchanged while it is read.
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));

    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // Each DWORD packs two 16-bit numbers, high word first: 0x00010000 is 1.0 and 0x00000001 is
    // 0.1, together version 1.0.0.1.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
    // The mask 0x3F marks the low six flag bits as valid, and with dwFileFlags at 0 none of them
    // is set.
    EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileSubtype, 0u);
    EXPECT_EQ(fixed->dwFileDateMS, 0u);
    EXPECT_EQ(fixed->dwFileDateLS, 0u);
}

TEST(Version, TranslationIsUsEnglishUnicode)
{
    const std::vector<BYTE> data = OwnVersionInfo();
    ASSERT_FALSE(data.empty());
    WORD* pair = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&pair), &length));
    // For a binary value the length is in bytes, so one pair gives 4 and a second pair would make
    // it 8.
    ASSERT_EQ(length, 2 * sizeof(WORD)) << "exactly one translation pair";
    EXPECT_EQ(pair[0], 0x0409);
    EXPECT_EQ(pair[1], 0x04B0);
}

TEST(Version, StringTableValues)
{
    struct Value {
        const wchar_t* key;
        const wchar_t* text;
    };
    const Value expected[] = {
        {L"CompanyName", L""},
        {L"FileDescription", L"Tarvolen MFC Application"},
        {L"FileVersion", L"1, 0, 0, 1"},
        {L"InternalName", L"Tarvolen"},
        {L"LegalCopyright", L"Copyright (C) 2026 Tarvolen csapat"},
        {L"LegalTrademarks", L""},
        {L"OriginalFilename", L"Tarvolen.EXE"},
        {L"ProductName", L"Tarvolen Application"},
        {L"ProductVersion", L"1, 0, 0, 1"},
    };

    const std::vector<BYTE> data = OwnVersionInfo();
    ASSERT_FALSE(data.empty());
    for (const Value& value : expected) {
        // The table's name is the translation pair in hex, language 0409 then code page 04B0, so
        // it must change together with the pair tested above.
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + value.key;
        wchar_t* text = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueW(data.data(), path.c_str(), reinterpret_cast<void**>(&text),
                                   &length))
            << testing::PrintToString(std::wstring(value.key));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::wstring(text), value.text);
    }
}

TEST(Version, ResourceIsEnglishUsOnly)
{
    EXPECT_EQ(LanguagesOf(RT_VERSION, MAKEINTRESOURCEW(1)), LanguageList{kEnglishUs});
}
