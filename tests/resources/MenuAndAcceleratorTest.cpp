// Menu IDR_MAINFRAME (pop-ups, item texts with their Hungarian letters, commands) and the
// accelerator table of the same id.
#include "ResourceTestSupport.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace resource_test;

// The expected texts below are compiled by the C++ compiler as UTF-16, independently of the
// resource compiler's code page.
static_assert(L"á"[0] == 0x00E1 && L"ö"[0] == 0x00F6 && L"é"[0] == 0x00E9,
              "wide literals must be UTF-16");

namespace {

struct MenuItem {
    const wchar_t* text;
    UINT command;
};

struct Popup {
    const wchar_t* title;
    std::vector<MenuItem> items;
};

// Listed in menu position order, since the test compares by index. The ampersands are part of the
// stored texts.
const Popup kMenu[] = {
    {L"&File",
     {{L"Virtuális Memória Használata", ID_TEST_VIRTUAL_MEMORY},
      {L"Cache vs. Központi Memória", ID_TEST_CACHE},
      {L"Adatátviteli szélesség", ID_TEST_TRANSFER_WIDTH},
      {L"E&xit", ID_APP_EXIT}}},
    {L"Help",
     {{L"&About Tarvolen...", ID_APP_ABOUT},
      {L"Nincs Help", ID_HELP_NONE}}},
};

std::wstring ItemText(HMENU menu, UINT position)
{
    wchar_t text[128] = {};
    // Pop-ups have no command id, so the lookup goes by position. The buffer holds 127 characters
    // and the terminator; a longer text would be cut, and a failed call leaves it empty.
    GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
    return text;
}

// A failed query is reported without stopping the test, and the caller then gets the structure
// with its zeros, hSubMenu null among them.
MENUITEMINFOW ItemInfo(HMENU menu, UINT position)
{
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    // Just the fields named in the mask are filled in; the text is not among them and is read by
    // ItemText.
    info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU;
    EXPECT_TRUE(GetMenuItemInfoW(menu, position, TRUE, &info));
    return info;
}

// Owns a menu loaded from the resources.
class LoadedMenu {
public:
    LoadedMenu() : m_hMenu(LoadMenuW(Module(), MAKEINTRESOURCEW(IDR_MAINFRAME))) {}
    ~LoadedMenu()
    {
        // A menu not attached to a window must be destroyed by its owner; DestroyMenu takes the
        // submenus with it.
        if (m_hMenu != nullptr)
            DestroyMenu(m_hMenu);
    }
    LoadedMenu(const LoadedMenu&) = delete;
    LoadedMenu& operator=(const LoadedMenu&) = delete;
    // The handle is lent: it is valid while this object lives, and null if the load failed.
    HMENU Get() const { return m_hMenu; }

private:
    HMENU m_hMenu;
};

}  // namespace

TEST(MainMenu, HasTwoPopupsWithTheirItemsAndCommands)
{
    LoadedMenu menu;
    ASSERT_NE(menu.Get(), nullptr);
    ASSERT_EQ(GetMenuItemCount(menu.Get()), 2);

    for (UINT p = 0; p < 2; ++p) {
        const Popup& popup = kMenu[p];
        SCOPED_TRACE(testing::Message() << "pop-up " << p);
        EXPECT_EQ(ItemText(menu.Get(), p), popup.title);
        const MENUITEMINFOW popupInfo = ItemInfo(menu.Get(), p);
        // This must stop the test, because the items are read through this handle.
        ASSERT_NE(popupInfo.hSubMenu, nullptr);
        EXPECT_EQ(popupInfo.fState & (MFS_DISABLED | MFS_GRAYED), 0u);

        HMENU sub = popupInfo.hSubMenu;
        // With the counts equal, the loop below reads no position past the end of either list.
        ASSERT_EQ(GetMenuItemCount(sub), static_cast<int>(popup.items.size()));
        for (UINT i = 0; i < popup.items.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "item " << i);
            const MENUITEMINFOW info = ItemInfo(sub, i);
            EXPECT_EQ(ItemText(sub, i), popup.items[i].text);
            EXPECT_EQ(info.wID, popup.items[i].command);
            EXPECT_EQ(info.fType, static_cast<UINT>(MFT_STRING)) << "no separators";
            EXPECT_EQ(info.hSubMenu, nullptr);
            EXPECT_EQ(info.fState & (MFS_DISABLED | MFS_GRAYED | MFS_CHECKED), 0u);
        }
    }
}

TEST(MainMenu, IsEnglishUsOnly)
{
    EXPECT_EQ(LanguagesOf(RT_MENU, MAKEINTRESOURCEW(IDR_MAINFRAME)), LanguageList{kEnglishUs});
}

TEST(Accelerators, TableHasTheTenVirtualKeyEntriesInOrder)
{
    constexpr BYTE kVirt = FVIRTKEY | FNOINVERT;  // no key highlights a menu item
    // With FVIRTKEY the letters stand for virtual keys, whose codes equal the capital letters.
    // Copy, paste, cut and undo each have two shortcuts.
    const ACCEL expected[] = {
        {kVirt | FCONTROL, 'C', ID_EDIT_COPY},
        {kVirt | FCONTROL, 'V', ID_EDIT_PASTE},
        {kVirt | FALT, VK_BACK, ID_EDIT_UNDO},
        {kVirt | FSHIFT, VK_DELETE, ID_EDIT_CUT},
        {kVirt, VK_F6, ID_NEXT_PANE},
        {kVirt | FSHIFT, VK_F6, ID_PREV_PANE},
        {kVirt | FCONTROL, VK_INSERT, ID_EDIT_COPY},
        {kVirt | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
        {kVirt | FCONTROL, 'X', ID_EDIT_CUT},
        {kVirt | FCONTROL, 'Z', ID_EDIT_UNDO},
    };
    constexpr int kCount = sizeof expected / sizeof expected[0];

    // Loaded accelerator tables belong to the module and are not destroyed.
    HACCEL table = LoadAcceleratorsW(Module(), MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_NE(table, nullptr);
    // Without a buffer the call returns the number of entries. Checking it first matters, as the
    // copy below stops at kCount: an eleventh entry would otherwise go unnoticed.
    ASSERT_EQ(CopyAcceleratorTableW(table, nullptr, 0), kCount);

    ACCEL actual[kCount] = {};
    ASSERT_EQ(CopyAcceleratorTableW(table, actual, kCount), kCount);
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(testing::Message() << "entry " << i);
        // Field by field, because ACCEL has a padding byte after fVirt that a comparison of raw
        // memory would include.
        EXPECT_EQ(actual[i].fVirt, expected[i].fVirt);
        EXPECT_EQ(actual[i].key, expected[i].key);
        EXPECT_EQ(actual[i].cmd, expected[i].cmd);
    }
}

TEST(Accelerators, AreEnglishUsOnly)
{
    EXPECT_EQ(LanguagesOf(RT_ACCELERATOR, MAKEINTRESOURCEW(IDR_MAINFRAME)),
              LanguageList{kEnglishUs});
}
