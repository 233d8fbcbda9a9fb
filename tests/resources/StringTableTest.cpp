// The string table: every entry's exact text, no stray entries beside them, and the language.
#include "ResourceTestSupport.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace resource_test;

namespace {

struct StringEntry {
    UINT id;
    const wchar_t* text;
};

// The text check and the block checks below are driven by this list, so a string added to one of
// these blocks must be added here too. Where a text has a \n, the part before it is the status bar
// prompt and the part after it the tooltip.
const StringEntry kStrings[] = {
    {IDR_MAINFRAME, L"Tarvolen"},
    {AFX_IDS_APP_TITLE, L"Tarvolen"},
    {AFX_IDS_IDLEMESSAGE, L"Ready"},
    {ID_EDIT_CLEAR, L"Erase the selection\nErase"},
    {ID_EDIT_CLEAR_ALL, L"Erase everything\nErase All"},
    {ID_EDIT_COPY, L"Copy the selection and put it on the Clipboard\nCopy"},
    {ID_EDIT_CUT, L"Cut the selection and put it on the Clipboard\nCut"},
    {ID_EDIT_FIND, L"Find the specified text\nFind"},
    {ID_EDIT_PASTE, L"Insert Clipboard contents\nPaste"},
    {ID_EDIT_REPEAT, L"Repeat the last action\nRepeat"},
    {ID_EDIT_REPLACE, L"Replace specific text with different text\nReplace"},
    {ID_EDIT_SELECT_ALL, L"Select the entire document\nSelect All"},
    {ID_EDIT_UNDO, L"Undo the last action\nUndo"},
    {ID_EDIT_REDO, L"Redo the previously undone action\nRedo"},
    {ID_WINDOW_SPLIT, L"Split the active window into panes\nSplit"},
    {ID_APP_ABOUT, L"Display program information, version number and copyright\nAbout"},
    {ID_APP_EXIT, L"Quit the application; prompts to save documents\nExit"},
    {ID_NEXT_PANE, L"Switch to the next window pane\nNext Pane"},
    {ID_PREV_PANE, L"Switch back to the previous window pane\nPrevious Pane"},
    {ID_INDICATOR_EXT, L"EXT"},
    {ID_INDICATOR_CAPS, L"CAP"},
    {ID_INDICATOR_NUM, L"NUM"},
    {ID_INDICATOR_SCRL, L"SCRL"},
    {ID_INDICATOR_OVR, L"OVR"},
    {ID_INDICATOR_REC, L"REC"},
    {ID_VIEW_STATUS_BAR, L"Show or hide the status bar\nToggle StatusBar"},
    {AFX_IDS_SCSIZE, L"Change the window size"},
    {AFX_IDS_SCMOVE, L"Change the window position"},
    {AFX_IDS_SCMINIMIZE, L"Reduce the window to an icon"},
    {AFX_IDS_SCMAXIMIZE, L"Enlarge the window to full size"},
    {AFX_IDS_SCNEXTWINDOW, L"Switch to the next document window"},
    {AFX_IDS_SCPREVWINDOW, L"Switch to the previous document window"},
    {AFX_IDS_SCCLOSE, L"Close the active window and prompts to save the documents"},
    {AFX_IDS_SCRESTORE, L"Restore the window to normal size"},
    {AFX_IDS_SCTASKLIST, L"Activate Task List"},
};

// The string as stored; `found` tells whether it exists. LoadStringW with a zero buffer size
// hands out the resource's own text and its exact length.
std::wstring LoadResourceString(UINT id, bool* found)
{
    const wchar_t* text = nullptr;
    // With size 0 the function writes a pointer through its buffer argument, hence the cast of the
    // address of text. An unused slot in a block has length 0, so an empty string counts as not
    // found.
    const int length = LoadStringW(Module(), id, reinterpret_cast<LPWSTR>(&text), 0);
    *found = length > 0 && text != nullptr;
    // Resource strings carry no terminator, so the length has to bound the copy.
    return *found ? std::wstring(text, static_cast<size_t>(length)) : std::wstring();
}

// Strings are stored in blocks of 16; block n holds the ids 16 (n - 1) to 16 n - 1.
UINT BlockOf(UINT id)
{
    // Id 100 gives 100 / 16 + 1 = 7, and block 7 holds the ids 96 to 111.
    return id / 16 + 1;
}

}  // namespace

TEST(StringTable, EveryEntryHasItsExactText)
{
    // Neither check stops the loop, so one run reports all wrong strings, each with its id.
    for (const StringEntry& entry : kStrings) {
        bool found = false;
        const std::wstring text = LoadResourceString(entry.id, &found);
        EXPECT_TRUE(found) << "string " << entry.id;
        EXPECT_EQ(text, entry.text) << "string " << entry.id;
    }
}

TEST(StringTable, BlocksHoldNoOtherEntries)
{
    std::set<UINT> expected;
    // The set keeps one copy of a block however many strings it holds. Blocks with no expected
    // string are not searched.
    std::set<UINT> blocks;
    for (const StringEntry& entry : kStrings) {
        expected.insert(entry.id);
        blocks.insert(BlockOf(entry.id));
    }
    for (UINT block : blocks) {
        // All 16 slots of the block are tried, for block 7 the ids 96 to 111; expected ids are
        // skipped here, their texts being checked above.
        for (UINT id = (block - 1) * 16; id < block * 16; ++id) {
            if (expected.count(id) != 0)
                continue;
            bool found = false;
            // The text is dropped; just the flag matters.
            LoadResourceString(id, &found);
            EXPECT_FALSE(found) << "unexpected string " << id;
        }
    }
}

// The program's own commands have no prompt: the message pane stays empty for them.
TEST(StringTable, ProgramCommandsHaveNoPrompt)
{
    for (UINT id : {ID_HELP_NONE, ID_TEST_VIRTUAL_MEMORY, ID_TEST_CACHE, ID_TEST_TRANSFER_WIDTH}) {
        bool found = false;
        LoadResourceString(id, &found);
        EXPECT_FALSE(found) << "string " << id;
    }
}

TEST(StringTable, EveryBlockIsEnglishUsOnly)
{
    std::set<UINT> blocks;
    for (const StringEntry& entry : kStrings)
        blocks.insert(BlockOf(entry.id));
    for (UINT block : blocks) {
        // Windows stores string resources by block, under the block number as name, so the
        // language is a property of the block and not of one string.
        EXPECT_EQ(LanguagesOf(RT_STRING, MAKEINTRESOURCEW(block)),
                  LanguageList{kEnglishUs})
            << "string block " << block;
    }
}
