// The compiled templates of the two parameter dialogs, field by field, and their texts as
// the open dialogs show them (Unicode, with ő and ű).
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "res/resource.h"
#include "ui/CacheSizeDlg.h"
#include "ui/VirtualMemoryDlg.h"
#include "DialogDriving.h"

namespace
{
// Static initialisation makes this call, so the watchdog is requested before gtest starts the
// first test that opens a modal dialog.
const bool kWatchdog = StartWatchdog(60);

// These are whole style words as a template stores them. Control's operator== compares them bit
// for bit, so one added or dropped flag in the resource script fails AsDesigned.
const DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
const DWORD kDefaultButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
const DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
const DWORD kText = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
// A template names the predefined window classes by these ordinals, each stored after a 0xFFFF
// marker word. Read() checks the marker and keeps the ordinal in classAtom.
const WORD kButtonClass = 0x0080;
const WORD kEditClass = 0x0081;
const WORD kStaticClass = 0x0082;

// One item of a dialog template. The extended style is not kept, so a change to it goes unnoticed
// by the comparison.
struct Control
{
    WORD classAtom;
    DWORD style;
    int id;
    std::wstring text;
    short x, y, cx, cy;
};

// The zero and empty defaults matter: LoadHungarianTemplate returns them when the resource is not
// found, and the style, font, size and control count checks then fail.
struct Template
{
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::wstring caption;
    WORD pointSize = 0;
    std::wstring face;
    std::vector<Control> controls;
};

// EXPECT_EQ in ExpectControls needs this operator. A field added to Control must be added here
// too, or differences in it pass silently.
bool operator==(const Control& a, const Control& b)
{
    return a.classAtom == b.classAtom && a.style == b.style && a.id == b.id && a.text == b.text
        && a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy;
}

// gtest calls this for a failed comparison. A narrow stream cannot print the wide text, so only
// its length appears. Just the style is hexadecimal, since std::dec undoes the sticky std::hex; a
// button's class therefore shows as 128, not 80.
std::ostream& operator<<(std::ostream& out, const Control& c)
{
    return out << "control " << c.id << " class " << c.classAtom << " style " << std::hex << c.style
               << std::dec << " at " << c.x << "," << c.y << " size " << c.cx << "x" << c.cy
               << " text length " << c.text.size();
}

// Reads a DLGTEMPLATE (not the extended form) and its items.
class TemplateReader
{
public:
    // The reader neither copies the data nor knows its length. The pointer must lead to a complete
    // template that stays in memory until Read() returns.
    explicit TemplateReader(const BYTE* data) : m_p(data) {}

    // Each helper moves m_p past what it reads, so the statement order here is the binary layout
    // itself. Values that are not wanted must still be read, or everything after them shifts.
    Template Read()
    {
        Template t;
        t.style = Dword();
        Dword();                        // extended style
        WORD count = Word();
        t.x = Short(); t.y = Short(); t.cx = Short(); t.cy = Short();
        SkipNameOrOrdinal();            // menu
        SkipNameOrOrdinal();            // class
        t.caption = String();
        // Size and face name are present only with DS_SETFONT. Reading them without the flag would
        // eat the start of the first control.
        if (t.style & DS_SETFONT)
        {
            t.pointSize = Word();
            t.face = String();
        }
        for (WORD i = 0; i < count; ++i)
        {
            // Every item starts on a DWORD boundary, while the strings before it may end halfway.
            // From an address ending in 0x1E, two steps lead to 0x20.
            AlignToDword();
            Control c;
            c.style = Dword();
            Dword();                    // extended style
            c.x = Short(); c.y = Short(); c.cx = Short(); c.cy = Short();
            // The id is a WORD in the template, and the sign extension turns 0xFFFF into -1, so
            // that it compares equal to a negative int constant.
            c.id = static_cast<short>(Word());
            EXPECT_EQ(0xFFFF, Word()) << "control classes are ordinals";
            c.classAtom = Word();
            // The title is either a string or 0xFFFF followed by a resource ordinal. Ordinal 5
            // becomes the text "#5", which keeps it visible in a comparison.
            if (Peek() == 0xFFFF)
            {
                Word();
                c.text = L"#" + std::to_wstring(Word());
            }
            else
            {
                c.text = String();
            }
            m_p += Word();              // creation data
            t.controls.push_back(c);
        }
        return t;
    }

private:
    // The copy through memcpy reads the word without assuming anything about the alignment or type
    // of the bytes at m_p.
    WORD Peek() const { WORD w; std::memcpy(&w, m_p, 2); return w; }
    WORD Word() { WORD w = Peek(); m_p += 2; return w; }
    short Short() { return static_cast<short>(Word()); }
    DWORD Dword() { DWORD d; std::memcpy(&d, m_p, 4); m_p += 4; return d; }
    // Reads up to the zero word and consumes it as well, so an empty string still takes two bytes.
    // Words go over unchanged, as wchar_t is a UTF-16 unit on Windows.
    std::wstring String()
    {
        std::wstring s;
        for (WORD c = Word(); c != 0; c = Word())
            s += static_cast<wchar_t>(c);
        return s;
    }
    // The field has three forms: 0xFFFF plus an ordinal (four bytes), a string, or a single zero
    // word for none. The last needs no branch, because String() reads it as an empty string.
    void SkipNameOrOrdinal()
    {
        if (Peek() == 0xFFFF)
            m_p += 4;
        else
            String();
    }
    // This aligns the address, not the offset from the template's start. The two agree as long as
    // the template itself begins on a DWORD boundary.
    void AlignToDword()
    {
        while (reinterpret_cast<ULONG_PTR>(m_p) % 4 != 0)
            ++m_p;
    }

    const BYTE* m_p;
};

Template LoadHungarianTemplate(UINT nID)
{
    HMODULE hModule = ::GetModuleHandleW(nullptr);
    // FindResourceExW takes the type before the name, the reverse of FindResourceW. The 5 is
    // written out because RT_DIALOG is a wide or a narrow pointer depending on UNICODE.
    HRSRC hResource = ::FindResourceExW(hModule, MAKEINTRESOURCEW(5) /* RT_DIALOG */, MAKEINTRESOURCEW(nID),
                                        MAKELANGID(LANG_HUNGARIAN, SUBLANG_DEFAULT));
    if (hResource == nullptr)
        return Template();
    // The bytes belong to the loaded module, so nothing is released here, and the returned
    // Template holds its own copies.
    const BYTE* data = static_cast<const BYTE*>(::LockResource(::LoadResource(hModule, hResource)));
    return TemplateReader(data).Read();
}

void ExpectCommonFrame(const Template& t)
{
    EXPECT_EQ(static_cast<DWORD>(DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU), t.style);
    EXPECT_EQ(0, t.x);
    EXPECT_EQ(0, t.y);
    EXPECT_EQ(8, t.pointSize);
    EXPECT_EQ(L"MS Sans Serif", t.face);
}

// ASSERT_EQ leaves only this function, which is enough to keep the loop from indexing past the
// shorter list. Position counts as well as content, since template order is also the tab order.
void ExpectControls(const std::vector<Control>& expected, const std::vector<Control>& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i], actual[i]) << "in template position " << i;
}

// The caption and every static text of an open dialog, in template order.
std::vector<std::wstring> ShownTexts(CDialog& dialog)
{
    // The lambda fills this list while RunDialog is inside DoModal, so it is complete on return.
    // The number of dialogs is not checked here.
    std::vector<std::wstring> texts;
    int dialogs = 0;
    RunDialog(dialog, [&](HWND hDlg) {
        texts.push_back(WindowText(hDlg));
        // The controls are created in template order and the sibling chain follows it, so the
        // indices the test uses match the template.
        for (HWND h = ::GetWindow(hDlg, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
            if (static_cast<short>(::GetDlgCtrlID(h)) == IDC_STATIC)    // a WORD in the template
                texts.push_back(WindowText(h));
        ClickButton(hDlg, IDCANCEL);
    }, dialogs);
    return texts;
}

// One parameter dialog's template as designed: the shared frame, its size, caption and
// controls.
struct DesignedDialog
{
    // Used only to label the case in the test output through PrintTo; it is not compared with the
    // resource.
    const char* name;
    UINT id;
    short cx, cy;
    std::wstring caption;
    std::vector<Control> controls;
};

// Names the case in the test list.
void PrintTo(const DesignedDialog& dialog, std::ostream* out)
{
    *out << dialog.name;
}
}

class DialogTemplate : public testing::TestWithParam<DesignedDialog>
{
};

// Loads the raw resource without opening a window, so positions are compared in dialog units,
// independent of screen and font metrics.
TEST_P(DialogTemplate, AsDesigned)
{
    const DesignedDialog& expected = GetParam();
    Template t = LoadHungarianTemplate(expected.id);
    ExpectCommonFrame(t);
    EXPECT_EQ(expected.cx, t.cx);
    EXPECT_EQ(expected.cy, t.cy);
    EXPECT_EQ(expected.caption, t.caption);
    ExpectControls(expected.controls, t.controls);
}

// Rows must stand in template order, not in reading order: in CacheSize the L2 label precedes its
// edit field, whereas the L1 label follows its own. The several IDC_STATIC rows are told apart by
// position alone. Accented letters are escapes, so the encoding of this source cannot alter them.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogTemplate,
    testing::Values(
        DesignedDialog{"VirtualMemory", IDD_VIRTUAL_MEMORY, 192, 116, L"Virtu\u00E1lis Mem\u00F3ria", {
            { kButtonClass, kDefaultButton, IDOK, L"OK", 44, 95, 50, 14 },
            { kButtonClass, kButton, IDCANCEL, L"Cancel", 104, 95, 50, 14 },
            { kEditClass, kEdit, IDC_START_MB, L"", 10, 15, 40, 14 },
            { kStaticClass, kText, IDC_STATIC, L"MB-ot k\u00E9rek kezdeti m\u00E9retnek", 55, 20, 96, 8 },
            { kEditClass, kEdit, IDC_END_MB, L"", 10, 35, 40, 14 },
            { kStaticClass, kText, IDC_STATIC, L"MB-ot k\u00E9rek v\u00E9gs\u0151 m\u00E9retnek", 55, 40, 92, 8 },
            { kEditClass, kEdit, IDC_STEP_MB, L"", 10, 55, 40, 14 },
            { kStaticClass, kText, IDC_STATIC, L"MB legyen a l\u00E9p\u00E9s", 55, 60, 59, 8 },
            { kStaticClass, kText, IDC_STATIC, L"Teljes\u00FClnie kell: kezdeti + n*l\u00E9p\u00E9s = v\u00E9gs\u0151", 32, 80, 132, 8 },
        }},
        DesignedDialog{"CacheSize", IDD_CACHE_SIZES, 202, 101, L"Cache Mem\u00F3ria", {
            { kButtonClass, kDefaultButton, IDOK, L"OK", 45, 80, 50, 14 },
            { kButtonClass, kButton, IDCANCEL, L"Cancel", 105, 80, 50, 14 },
            { kEditClass, kEdit, IDC_L1_KB, L"", 105, 15, 40, 14 },
            { kStaticClass, kText, IDC_STATIC, L"Az L1 Adat Cache m\u00E9rete", 15, 20, 82, 8 },
            { kStaticClass, kText, IDC_STATIC, L"Az L2 Cache m\u00E9rete", 30, 40, 65, 8 },
            { kEditClass, kEdit, IDC_L2_KB, L"", 106, 35, 40, 14 },
            { kStaticClass, kText, IDC_STATIC, L"KB", 150, 20, 10, 8 },
            { kStaticClass, kText, IDC_STATIC, L"KB", 150, 40, 10, 8 },
            { kStaticClass, kText, IDC_STATIC, L"Tesztel\u00E9s L1 m\u00E9ret\u0171, L2 m\u00E9ret\u0171, L2- n\u00E9l nagyobb m\u00E9ret\u0171", 11, 55, 178, 8 },
            { kStaticClass, kText, IDC_STATIC, L"mem\u00F3ri\u00E1val", 80, 65, 36, 8 },
        }}));

TEST(DialogTemplates, OpenDialogsShowTheHungarianLetters)
{
    CVirtualMemoryDlg sweep(&DialogOwner());
    std::vector<std::wstring> texts = ShownTexts(sweep);
    // The caption plus four static texts. The count is asserted first because the indices below
    // depend on it.
    ASSERT_EQ(5u, texts.size());
    EXPECT_EQ(L"Virtu\u00E1lis Mem\u00F3ria", texts[0]);
    // The letter ő (U+0151) does not exist in Windows-1252, so a conversion through that code page
    // on the way to the window would show up here.
    EXPECT_EQ(L"MB-ot k\u00E9rek v\u00E9gs\u0151 m\u00E9retnek", texts[2]);
    EXPECT_EQ(L"Teljes\u00FClnie kell: kezdeti + n*l\u00E9p\u00E9s = v\u00E9gs\u0151", texts[4]);

    CCacheSizeDlg cache(&DialogOwner());
    texts = ShownTexts(cache);
    // The caption plus six static texts, the two "KB" labels included; these are texts[3] and
    // texts[4].
    ASSERT_EQ(7u, texts.size());
    EXPECT_EQ(L"Cache Mem\u00F3ria", texts[0]);
    EXPECT_EQ(L"Tesztel\u00E9s L1 m\u00E9ret\u0171, L2 m\u00E9ret\u0171, L2- n\u00E9l nagyobb m\u00E9ret\u0171", texts[5]);
    EXPECT_EQ(L"mem\u00F3ri\u00E1val", texts[6]);
}
