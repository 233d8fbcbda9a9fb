// Window-free parts of the layer: 1250 <-> UTF-16 conversion, string-table access and
// window class registration.
#include <gtest/gtest.h>

#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "platform/WndClass.h"
#include "res/resource.h"
#include "PlatformTestIds.h"

TEST(TextCodec, HungarianLettersRoundTripThroughUtf16)
{
    // Narrow literals are compiled to Windows-1250: ő is 0xF5 and ű 0xFB there.
    const char* text = "Árvíztűrő tükörfúrógép ŐŰ";
    // Settles the literals' encoding before any conversion: had the compiler kept them in UTF-8,
    // the first byte would differ and the checks below would fail for a reason outside the codec.
    ASSERT_EQ('\xF5', "ő"[0]);
    ASSERT_EQ('\xFB', "ű"[0]);

    std::wstring wide = AfxWideFrom1250(text);
    // The expected text is spelled in escapes, so this side does not depend on the source's
    // character set.
    EXPECT_EQ(L"\u00C1rv\u00EDzt\u0171r\u0151 t\u00FCk\u00F6rf\u00FAr\u00F3g\u00E9p \u0150\u0170", wide);
    EXPECT_EQ(std::string(text), Afx1250FromWide(wide.c_str()));
}

TEST(TextCodec, CountedLengthsAndEdgeCases)
{
    // In 1250 each letter is one byte, so a count of 3 ends just after ő and leaves xyz out.
    EXPECT_EQ(L"ab\u0151", AfxWideFrom1250("abőxyz", 3));
    EXPECT_EQ("ő", Afx1250FromWide(L"\u0151\u0171", 1));
    EXPECT_EQ(L"", AfxWideFrom1250(nullptr));
    EXPECT_EQ(L"", AfxWideFrom1250(""));
    EXPECT_EQ("", Afx1250FromWide(nullptr));
    // A letter that 1250 cannot hold (Hiragana a, CJK "middle") becomes '?'.
    EXPECT_EQ("a?b?", Afx1250FromWide(L"a\u3042b\u4E2D"));
}

TEST(ResourceStrings, LoadsTextsAndCutsPromptsAtTheFirstNewline)
{
    std::wstring text;
    ASSERT_TRUE(AfxLoadString(IDR_PROBE_FRAME, text));
    EXPECT_EQ(L"Pr\u00F3ba keret\nsecond part", text);
    EXPECT_EQ(L"Pr\u00F3ba keret", AfxFirstSubstring(text));
    EXPECT_EQ(L"Ready", AfxFirstSubstring(AfxLoadStringW(AFX_IDS_IDLEMESSAGE)));

    // text still holds the string loaded above, so the next check shows that a failed load empties
    // it.
    EXPECT_FALSE(AfxLoadString(ID_PROBE_UNHANDLED, text));
    EXPECT_EQ(L"", text);
    EXPECT_EQ(L"", AfxLoadStringW(ID_PROBE_UNHANDLED));
}

TEST(AfxRegisterWndClass, SameValuesGiveTheSameClassOtherValuesAnother)
{
    HCURSOR hArrow = ::LoadCursorW(nullptr, IDC_ARROW);
    // A class background given as a system colour is the colour's index plus one, cast to a brush
    // handle.
    HBRUSH hWindowColour = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    UINT style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;

    LPCWSTR first = AfxRegisterWndClass(style, hArrow, hWindowColour, nullptr);
    ASSERT_NE(nullptr, first);
    // A copy taken before the other registrations: the first check below compares pointers, the
    // second would notice the characters behind the pointer changing.
    std::wstring firstName = first;
    LPCWSTR bare = AfxRegisterWndClass(0);
    ASSERT_NE(nullptr, bare);
    LPCWSTR again = AfxRegisterWndClass(style, hArrow, hWindowColour, nullptr);

    EXPECT_EQ(first, again);                // the same name, still valid after other calls
    EXPECT_EQ(firstName, std::wstring(again));
    EXPECT_NE(firstName, std::wstring(bare));

    WNDCLASSW wc = {};
    ASSERT_TRUE(::GetClassInfoW(::GetModuleHandleW(nullptr), first, &wc));
    EXPECT_EQ(style, wc.style);
    EXPECT_EQ(hArrow, wc.hCursor);
    EXPECT_EQ(hWindowColour, wc.hbrBackground);
    EXPECT_EQ(nullptr, wc.hIcon);

    // wc is filled anew here, so the values of the first class do not carry over.
    ASSERT_TRUE(::GetClassInfoW(::GetModuleHandleW(nullptr), bare, &wc));
    EXPECT_EQ(0u, wc.style);
    EXPECT_EQ(nullptr, wc.hCursor);
    EXPECT_EQ(nullptr, wc.hbrBackground);
}
