// The real menu, walked with the keyboard as a user would (Alt+F, arrows, Enter, Escape):
// the message pane shows each item's prompt, and every item runs its own command.
#include <gtest/gtest.h>

#include <ostream>

#include "PictureReading.h"
#include "ProgramTest.h"
#include "res/resource.h"

namespace {

const wchar_t kAboutPrompt[] = L"Display program information, version number and copyright";
const wchar_t kExitPrompt[] = L"Quit the application; prompts to save documents";

}  // namespace

class MenuTest : public ProgramTest
{
protected:
    // Alt+F: the File pop-up opens with its first item highlighted.
    void OpenFileMenu()
    {
        ::PostMessageW(program.Frame(), WM_SYSCOMMAND, SC_KEYMENU, 'f');
        ASSERT_TRUE(WaitUntil([this] { return program.MenuPopup() != nullptr; }, 5000))
            << "the File menu did not open";
    }

    // Presses a key inside the menu and waits for the message pane to show the prompt.
    void PressAndExpectPrompt(UINT vk, const std::wstring& prompt)
    {
        program.PostKey(vk);
        EXPECT_TRUE(WaitUntil([&] { return program.StatusText() == prompt; }, 5000))
            << "the message pane shows \"" << program.StatusText() << "\", not \"" << prompt
            << "\"";
    }

    // The frame with its open pop-up, once the pop-up's items are drawn.
    void SaveMenuScreenshot(const std::wstring& name)
    {
        const RECT popup = ScreenRectOf(program.MenuPopup());
        WaitUntil([&] {
            const ScreenPicture items = ScreenPicture::Capture(popup);
            const RECT all = {0, 0, items.Width(), items.Height()};
            return CountPixels(items, all, IsDark) > 0;
        }, 2000);
        const RECT frame = ScreenRectOf(program.Frame());
        RECT both = {};
        ::UnionRect(&both, &frame, &popup);
        SaveScreenshot(name, SettledCapture(both));
    }
};

TEST_F(MenuTest, MessagePaneShowsThePromptOfTheHighlightedItem)
{
    OpenFileMenu();
    // The program's own commands have no prompt.
    EXPECT_TRUE(WaitUntil([this] { return program.StatusText().empty(); }, 5000));
    SaveMenuScreenshot(L"menu-file");

    PressAndExpectPrompt(VK_UP, kExitPrompt);           // up from the first item: "E&xit"
    PressAndExpectPrompt(VK_UP, L"");                   // "Adatátviteli szélesség"
    PressAndExpectPrompt(VK_DOWN, kExitPrompt);
    PressAndExpectPrompt(VK_RIGHT, kAboutPrompt);       // the Help pop-up, its first item
    SaveMenuScreenshot(L"menu-help");
    PressAndExpectPrompt(VK_DOWN, L"");                 // "Nincs Help"
    PressAndExpectPrompt(VK_DOWN, kAboutPrompt);        // round again

    // Closing the menu brings "Ready" back.
    program.PostKey(VK_ESCAPE);
    program.PostKey(VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([this] { return program.StatusText() == L"Ready"; }, 5000));
    EXPECT_TRUE(WaitUntil([this] { return program.MenuPopup() == nullptr; }, 5000));
}

// One item: where it stands in the menu and the window its command opens (none: Exit).
struct MenuItem
{
    const char* name;
    int popup;          // 0 File, 1 Help
    int position;
    const wchar_t* opens;
};

// Names the case in the test list.
void PrintTo(const MenuItem& item, std::ostream* out)
{
    *out << item.name;
}

class MenuItemTest : public MenuTest, public testing::WithParamInterface<MenuItem>
{
};

TEST_P(MenuItemTest, EnterRunsTheItemsCommand)
{
    const MenuItem item = GetParam();
    OpenFileMenu();
    if (item.popup == 1)
        PressAndExpectPrompt(VK_RIGHT, kAboutPrompt);
    for (int i = 0; i < item.position; ++i)
        program.PostKey(VK_DOWN);
    program.PostKey(VK_RETURN);

    if (item.opens == nullptr)
    {
        ExpectExitWithCodeZero();
        return;
    }
    HWND hDlg = program.WaitForDialog(item.opens);
    ASSERT_NE(hDlg, nullptr) << "no window \"" << item.opens << "\"";
    ASSERT_TRUE(PressButton(hDlg, ::IsWindowVisible(::GetDlgItem(hDlg, IDCANCEL)) ? IDCANCEL
                                  : ::IsWindowVisible(::GetDlgItem(hDlg, IDNO)) ? IDNO
                                                                                  : IDOK));
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(hDlg); }, 10000));
    EXPECT_TRUE(program.WaitUntilIdle());
}

INSTANTIATE_TEST_SUITE_P(
    Items, MenuItemTest,
    testing::Values(MenuItem{"VirtualMemory", 0, 0, L"Virtuális Memória"},
                    MenuItem{"Cache", 0, 1, L"Cache Memória"},
                    MenuItem{"TransferWidth", 0, 2, L"Kérdés"},
                    MenuItem{"Exit", 0, 3, nullptr},
                    MenuItem{"About", 1, 0, L"About Tarvolen"},
                    MenuItem{"HelpNone", 1, 1, L"User nem tud olvasni ERROR!"}));
