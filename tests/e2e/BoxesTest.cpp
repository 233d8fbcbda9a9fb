// The help command's error box and the About box: their texts, their buttons, the frame
// disabled while they are open, and nothing changed once they are closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>

#include "ProgramTest.h"
#include "ViewExpectations.h"
#include "res/resource.h"

namespace {

bool Contains(const std::vector<std::wstring>& texts, const std::wstring& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A visible static control of the box that shows an icon.
bool ShowsIcon(HWND hBox)
{
    for (HWND hChild : VisibleChildrenOf(hBox))
    {
        const LONG_PTR style = ::GetWindowLongPtrW(hChild, GWL_STYLE);
        if (ClassOf(hChild) == L"Static" && (style & SS_TYPEMASK) == SS_ICON)
            return true;
    }
    return false;
}

// Where the keyboard focus of the program's thread is.
HWND FocusOf(HWND hWnd)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(hWnd, nullptr), &info);
    return info.hwndFocus;
}

POINT CentreOf(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

}  // namespace

TEST_F(ProgramTest, HelpCommandSaysThereIsNoHelpAndChangesNothing)
{
    const ScreenPicture before = WaitForView(LooksLikeTitleScreen);
    for (int time = 0; time < 2; ++time)
    {
        SCOPED_TRACE(testing::Message() << "help chosen " << time + 1 << ". time");
        HWND hBox = OpenWithCommand(ID_HELP_NONE, L"User nem tud olvasni ERROR!");
        ASSERT_NE(hBox, nullptr);
        EXPECT_TRUE(
            Contains(ChildTextsOf(hBox), L"Az User megpróbált Helpet kérni, amikor nincs!"));
        EXPECT_TRUE(ShowsIcon(hBox)) << "the error icon";
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(hBox, IDOK)));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hBox, IDCANCEL)));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hBox, IDYES)));
        EXPECT_FALSE(::IsWindowEnabled(program.Frame()));
        if (time == 0)
            SaveScreenshot(L"box-help", SettledCapture(hBox));

        ASSERT_TRUE(PressButton(hBox, IDOK));
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(hBox); }, 10000));
        EXPECT_TRUE(::IsWindowEnabled(program.Frame()));
    }
    // Still the title screen after a repaint.
    ASSERT_TRUE(program.RepaintView());
    ExpectTitleScreen(WaitForView(LooksLikeTitleScreen));
}

// How the About box is closed: its OK button, the Escape key (IDCANCEL) or its close box.
struct AboutCloser
{
    const char* name;
    UINT message;
    WPARAM wParam;
};

// Names the case in the test list.
void PrintTo(const AboutCloser& info, std::ostream* out)
{
    *out << info.name;
}

class AboutBoxTest : public ProgramTest, public testing::WithParamInterface<AboutCloser>
{
};

TEST_P(AboutBoxTest, OpensCentredOverTheDisabledFrameAndCloses)
{
    HWND hBox = OpenWithCommand(ID_APP_ABOUT, L"About Tarvolen");
    ASSERT_NE(hBox, nullptr);
    EXPECT_TRUE(Contains(ChildTextsOf(hBox), L"Tarvolen Version 1.0"));
    EXPECT_EQ(TextOf(::GetDlgItem(hBox, IDOK)), L"OK");
    EXPECT_FALSE(ShowsIcon(hBox));
    EXPECT_EQ(::GetWindow(hBox, GW_OWNER), program.Frame());
    EXPECT_FALSE(::IsWindowEnabled(program.Frame()));
    const POINT box = CentreOf(ScreenRectOf(hBox));
    const POINT frame = CentreOf(ScreenRectOf(program.Frame()));
    EXPECT_LE(std::abs(box.x - frame.x), 1);
    EXPECT_LE(std::abs(box.y - frame.y), 1);
    SaveScreenshot(L"box-about", SettledCapture(hBox));

    const AboutCloser closer = GetParam();
    if (closer.message == WM_COMMAND)
        ASSERT_TRUE(PressButton(hBox, static_cast<int>(closer.wParam)));
    else
        ::PostMessageW(hBox, closer.message, closer.wParam, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(hBox); }, 10000));
    EXPECT_TRUE(::IsWindowEnabled(program.Frame()));
    // The frame passes the keyboard focus on to the view.
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(program.Frame()) == program.View(); }, 5000));
    ExpectTitleScreen(WaitForView(LooksLikeTitleScreen));
}

INSTANTIATE_TEST_SUITE_P(Closers, AboutBoxTest,
                         testing::Values(AboutCloser{"OkButton", WM_COMMAND, IDOK},
                                         AboutCloser{"EscapeKey", WM_COMMAND, IDCANCEL},
                                         AboutCloser{"CloseBox", WM_SYSCOMMAND, SC_CLOSE}));
