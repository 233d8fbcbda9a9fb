// The title screen of a freshly started program: five centred lines at the fifths of the
// client height, in a font scaled to the client size, redrawn for every new size.
#include <gtest/gtest.h>

#include <ostream>

#include "ProgramTest.h"
#include "ViewExpectations.h"

struct ViewSize
{
    int cx;
    int cy;
};

// Names the case in the test list.
void PrintTo(const ViewSize& info, std::ostream* out)
{
    *out << info.cx << "x" << info.cy;
}

class TitleScreenTest : public ProgramTest, public testing::WithParamInterface<ViewSize>
{
};

TEST_P(TitleScreenTest, ShowsFiveCentredLinesScaledToTheClientArea)
{
    const ViewSize size = GetParam();
    ASSERT_TRUE(program.SetViewClientSize(size.cx, size.cy));
    const ScreenPicture view = WaitForView(LooksLikeTitleScreen);
    ASSERT_EQ(view.Width(), size.cx);
    ASSERT_EQ(view.Height(), size.cy);
    ExpectTitleScreen(view);
    SaveScreenshot(L"title-" + std::to_wstring(size.cx) + L"x" + std::to_wstring(size.cy), view);

    // A repaint from outside draws the same picture again.
    ASSERT_TRUE(program.RepaintView());
    const ScreenPicture again = WaitForView(LooksLikeTitleScreen);
    ExpectTitleScreen(again);
}

INSTANTIATE_TEST_SUITE_P(ClientSizes, TitleScreenTest,
                         testing::Values(ViewSize{640, 400}, ViewSize{641, 401},
                                         ViewSize{800, 560}, ViewSize{320, 200}));
