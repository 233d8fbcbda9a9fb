// Start-up (one frame titled "Tarvolen", the menu, "Ready", the view's place) and the ways
// the program ends (Exit and the close box, both with exit code 0).
#include <gtest/gtest.h>

#include "ProgramTest.h"
#include "ViewExpectations.h"
#include "WindowTestSupport.h"
#include "res/resource.h"

TEST_F(ProgramTest, StartsWithOneFrameTitledTarvolenAndReadyInTheStatusBar)
{
    const std::vector<HWND> windows = program.TopLevelWindows();
    ASSERT_EQ(windows.size(), 1u) << "one visible top-level window";
    EXPECT_EQ(windows.front(), program.Frame());
    EXPECT_EQ(TextOf(program.Frame()), L"Tarvolen");
    EXPECT_NE(::GetMenu(program.Frame()), nullptr) << "the frame has a menu bar";
    EXPECT_EQ(ClassOf(program.StatusBar()), L"msctls_statusbar32");
    EXPECT_EQ(program.StatusText(), L"Ready");

    // The view fills the frame's client area above the status bar.
    RECT client = {};
    ::GetClientRect(program.Frame(), &client);
    const RECT view = ScreenRectOf(program.View());
    const RECT bar = ScreenRectOf(program.StatusBar());
    POINT origin = {0, 0};
    ::ClientToScreen(program.Frame(), &origin);
    EXPECT_EQ(view.left, origin.x);
    EXPECT_EQ(view.top, origin.y);
    EXPECT_EQ(view.right, origin.x + client.right);
    EXPECT_EQ(view.bottom, bar.top);
    EXPECT_EQ(bar.bottom, origin.y + client.bottom);
    // The view has a sunken edge of its own; the frame none.
    EXPECT_NE(::GetWindowLongPtrW(program.View(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    EXPECT_EQ(::GetWindowLongPtrW(program.Frame(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);

    SaveScreenshot(L"startup-frame", SettledCapture(program.Frame()));
}

// Reading another process's menu works on Windows; Wine refuses it, and the menu is then
// checked by walking it with the keyboard (MenuTest.cpp). Under Wine the program is not even
// started for this test.
class MenuReadingTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        if (RunningUnderWine())
            GTEST_SKIP() << "Wine does not let one process read another's menu";
        ProgramTest::SetUp();
    }
};

TEST_F(MenuReadingTest, MenuBarHoldsFileAndHelpWithTheirCommands)
{
    const HMENU hMenu = ::GetMenu(program.Frame());
    ASSERT_NE(hMenu, nullptr);
    if (::GetMenuItemCount(hMenu) < 0)
        GTEST_SKIP() << "this system does not let one process read another's menu";

    struct Item
    {
        int popup;
        int position;
        UINT command;
        const wchar_t* text;
    };
    const Item items[] = {
        {0, 0, ID_TEST_VIRTUAL_MEMORY, L"Virtuális Memória Használata"},
        {0, 1, ID_TEST_CACHE, L"Cache vs. Központi Memória"},
        {0, 2, ID_TEST_TRANSFER_WIDTH, L"Adatátviteli szélesség"},
        {0, 3, ID_APP_EXIT, L"E&xit"},
        {1, 0, ID_APP_ABOUT, L"&About Tarvolen..."},
        {1, 1, ID_HELP_NONE, L"Nincs Help"},
    };
    ASSERT_EQ(::GetMenuItemCount(hMenu), 2);
    wchar_t text[100] = {};
    ::GetMenuStringW(hMenu, 0, text, 100, MF_BYPOSITION);
    EXPECT_STREQ(text, L"&File");
    ::GetMenuStringW(hMenu, 1, text, 100, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Help");
    EXPECT_EQ(::GetMenuItemCount(::GetSubMenu(hMenu, 0)), 4);
    EXPECT_EQ(::GetMenuItemCount(::GetSubMenu(hMenu, 1)), 2);
    for (const Item& item : items)
    {
        const HMENU hPopup = ::GetSubMenu(hMenu, item.popup);
        EXPECT_EQ(::GetMenuItemID(hPopup, item.position), item.command);
        ::GetMenuStringW(hPopup, item.position, text, 100, MF_BYPOSITION);
        EXPECT_STREQ(text, item.text);
        EXPECT_EQ(::GetMenuState(hPopup, item.position, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED),
                  0u);
    }
}

TEST_F(ProgramTest, ExitCommandEndsTheProgramWithCodeZero)
{
    ExitProgram();
}

TEST_F(ProgramTest, CloseBoxEndsTheProgramWithCodeZero)
{
    ::PostMessageW(program.Frame(), WM_SYSCOMMAND, SC_CLOSE, 0);
    ExpectExitWithCodeZero();
}
