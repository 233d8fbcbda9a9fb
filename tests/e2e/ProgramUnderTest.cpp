// The program under test as a separate process, and the window messages that drive it.
#include "ProgramUnderTest.h"

#include <utility>

#include "WindowTestSupport.h"
#include "res/resource.h"

namespace {

// How long one cross-process message may take natively before the window counts as not
// answering (scaled for this machine where it is used).
const UINT kAnswerTimeoutMs = 5000;

// Carries a search through the LPARAM of EnumWindows: the process and the test go in, the matches
// come out. It can live on the caller's stack because EnumWindows makes its callbacks before it
// returns.
struct WindowSearch
{
    DWORD processId;
    std::function<bool(HWND)> accept;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectTopLevel(HWND hWnd, LPARAM lParam)
{
    WindowSearch& search = *reinterpret_cast<WindowSearch*>(lParam);
    DWORD processId = 0;
    ::GetWindowThreadProcessId(hWnd, &processId);
    // The order matters: accept may send a message and wait for the answer, so it is asked last
    // and only about visible windows of the wanted process.
    if (processId == search.processId && ::IsWindowVisible(hWnd) && search.accept(hWnd))
        search.found.push_back(hWnd);
    return TRUE;
}

std::vector<HWND> TopLevelWindowsOf(DWORD processId, std::function<bool(HWND)> accept)
{
    WindowSearch search = {processId, std::move(accept), {}};
    ::EnumWindows(&CollectTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL CALLBACK CollectChild(HWND hWnd, LPARAM lParam)
{
    // The pair holds the parent to match in first and the result in second. EnumChildWindows also
    // visits deeper descendants, hence the comparison with the parent.
    auto& children = *reinterpret_cast<std::pair<HWND, std::vector<HWND>>*>(lParam);
    // Direct children only: a dialog's controls, not the parts of a control.
    if (::GetParent(hWnd) == children.first && ::IsWindowVisible(hWnd))
        children.second.push_back(hWnd);
    return TRUE;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    timeoutMs = ScaledTimeout(timeoutMs);
    const DWORD start = ::GetTickCount();
    for (;;)
    {
        // Tested before the clock, so the condition runs at least once even with a timeout of 0,
        // and once more after the last sleep.
        if (condition())
            return true;
        // Unsigned subtraction stays right when the tick count wraps: a start of 0xFFFFFFF0 and a
        // present count of 0x10 give 32 ms.
        if (::GetTickCount() - start >= timeoutMs)
            return false;
        ::Sleep(15);
    }
}

std::wstring TextOf(HWND hWnd)
{
    DWORD_PTR length = 0;
    // A return of zero means failure or timeout, so a hung program yields an empty text instead of
    // blocking the test. Length and text are two messages with a time limit each, so a call can
    // take up to twice the limit.
    if (!::SendMessageTimeoutW(hWnd, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL,
                               ScaledTimeout(kAnswerTimeoutMs), &length))
        return std::wstring();
    // WM_GETTEXT counts the terminating null in the buffer size, hence the extra character.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!::SendMessageTimeoutW(hWnd, WM_GETTEXT, text.size(),
                               reinterpret_cast<LPARAM>(&text[0]), SMTO_NORMAL,
                               ScaledTimeout(kAnswerTimeoutMs), &copied))
        return std::wstring();
    // The copied count leaves out the null: "Ready" has length 5, gets a buffer of 6 and is cut
    // back to 5. A count that does not fit the buffer is capped to its size less the null.
    text.resize(copied < text.size() ? static_cast<size_t>(copied) : text.size() - 1);
    return text;
}

bool SetTextOf(HWND hWnd, const std::wstring& text)
{
    DWORD_PTR result = 0;
    // Two conditions: the message was answered in time, and the window itself reported TRUE.
    return ::SendMessageTimeoutW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                                 SMTO_NORMAL, ScaledTimeout(kAnswerTimeoutMs), &result) != 0 &&
           result == TRUE;
}

std::wstring ClassOf(HWND hWnd)
{
    wchar_t name[64] = {};
    // Zero means failure and gives an empty name, which matches none of the classes the searches
    // compare with. Names beyond 63 characters are cut.
    const int length = ::GetClassNameW(hWnd, name, 64);
    return std::wstring(name, length > 0 ? static_cast<size_t>(length) : 0);
}

std::vector<HWND> VisibleChildrenOf(HWND hWnd)
{
    std::pair<HWND, std::vector<HWND>> children(hWnd, {});
    ::EnumChildWindows(hWnd, &CollectChild, reinterpret_cast<LPARAM>(&children));
    return children.second;
}

std::vector<std::wstring> ChildTextsOf(HWND hWnd)
{
    std::vector<std::wstring> texts;
    for (HWND hChild : VisibleChildrenOf(hWnd))
        texts.push_back(TextOf(hChild));
    return texts;
}

bool PressButton(HWND hDlg, int nID)
{
    // Null if the dialog has no such control; the command is sent all the same, with a null
    // handle. A true result therefore says that the dialog answered, not that the button exists.
    HWND hButton = ::GetDlgItem(hDlg, nID);
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(hDlg, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(hButton), SMTO_NORMAL,
                                 ScaledTimeout(kAnswerTimeoutMs), &result) != 0;
}

RECT ScreenRectOf(HWND hWnd)
{
    RECT rect = {};
    ::GetWindowRect(hWnd, &rect);
    return rect;
}

std::wstring WindowsPathFromBuild(const char* built)
{
    std::wstring path;
    // /b/a.exe becomes Z:\b\a.exe, while C:/b/a.exe already has its drive and becomes C:\b\a.exe.
    if (built[0] == '/')
        path = L"Z:";
    // Going through unsigned char keeps bytes above 127 from being sign-extended when they are
    // widened.
    for (const char* p = built; *p; ++p)
        path += *p == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(*p));
    return path;
}

std::wstring TarvolenExePath()
{
    return WindowsPathFromBuild(TARVOLEN_EXE_PATH);
}

ProgramUnderTest::ProgramUnderTest()
    : m_hProcess(nullptr), m_hJob(nullptr), m_processId(0), m_hFrame(nullptr)
{
}

ProgramUnderTest::~ProgramUnderTest()
{
    // Must come before the handles are closed, since Terminate works through m_hProcess.
    Terminate();
    if (m_hProcess)
        ::CloseHandle(m_hProcess);
    if (m_hJob)
        ::CloseHandle(m_hJob);
}

bool ProgramUnderTest::Start()
{
    // Should the test process die, the job takes the program with it.
    m_hJob = ::CreateJobObjectW(nullptr, nullptr);
    if (m_hJob)
    {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
        // This flag ties the program's life to m_hJob: closing the job's last handle kills the
        // processes in it, so the handle stays open until the destructor.
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        ::SetInformationJobObject(m_hJob, JobObjectExtendedLimitInformation, &limits,
                                  sizeof limits);
    }

    const std::wstring exe = TarvolenExePath();
    // CreateProcessW may write into its command line, so it gets a modifiable string of its own.
    // The quotes keep a path with spaces together as one argument.
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    // Created suspended so that the program runs none of its own code before it is in the job and
    // its handle has been passed to WatchChildProcess.
    if (!::CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE,
                          CREATE_SUSPENDED, nullptr, nullptr, &startup, &info))
        return false;
    if (m_hJob)
        ::AssignProcessToJobObject(m_hJob, info.hProcess);
    m_hProcess = info.hProcess;
    m_processId = info.dwProcessId;
    WatchChildProcess(m_hProcess);
    ::ResumeThread(info.hThread);
    ::CloseHandle(info.hThread);

    // The assignment inside the condition is what sets m_hFrame. Checking Running as well ends the
    // wait early when the program dies during start-up, instead of using up the 20 seconds.
    WaitUntil([this] { return (m_hFrame = FindFrame()) != nullptr || !Running(); }, 20000);
    // A visible frame may still be busy starting up, so success also needs an answered message.
    return m_hFrame != nullptr && WaitUntilIdle();
}

void ProgramUnderTest::Terminate()
{
    // The check makes repeated calls harmless, which matters because both TearDown and the
    // destructor come here. The process handle stays open, so the exit code can still be read
    // afterwards.
    if (Running())
    {
        ::TerminateProcess(m_hProcess, 1);
        ::WaitForSingleObject(m_hProcess, ScaledTimeout(5000));
    }
    WatchChildProcess(nullptr);
}

HWND ProgramUnderTest::FindFrame() const
{
    std::vector<HWND> frames = TopLevelWindowsOf(m_processId, [](HWND hWnd) {
        // The frame is recognised by its pane child, not by its title. Excluding the dialog class
        // keeps a message box shown during start-up from being taken for it.
        return ClassOf(hWnd) != L"#32770" && ::GetDlgItem(hWnd, AFX_IDW_PANE_FIRST) != nullptr;
    });
    return frames.empty() ? nullptr : frames.front();
}

HWND ProgramUnderTest::View() const
{
    return ::GetDlgItem(m_hFrame, AFX_IDW_PANE_FIRST);
}

HWND ProgramUnderTest::StatusBar() const
{
    return ::GetDlgItem(m_hFrame, AFX_IDW_STATUS_BAR);
}

std::vector<HWND> ProgramUnderTest::TopLevelWindows() const
{
    return TopLevelWindowsOf(m_processId, [](HWND) { return true; });
}

HWND ProgramUnderTest::WaitForDialog(const std::wstring& caption, DWORD timeoutMs) const
{
    HWND hFound = nullptr;
    WaitUntil(
        [&] {
            std::vector<HWND> dialogs = TopLevelWindowsOf(m_processId, [&](HWND hWnd) {
                // The class goes first so that only dialogs are sent the text messages. A dialog
                // that does not answer reads as empty and is simply tried again in the next round.
                return ClassOf(hWnd) == L"#32770" && TextOf(hWnd) == caption;
            });
            hFound = dialogs.empty() ? nullptr : dialogs.front();
            return hFound != nullptr;
        },
        timeoutMs);
    return hFound;
}

HWND ProgramUnderTest::AnyDialog() const
{
    std::vector<HWND> dialogs = TopLevelWindowsOf(
        m_processId, [](HWND hWnd) { return ClassOf(hWnd) == L"#32770"; });
    return dialogs.empty() ? nullptr : dialogs.front();
}

HWND ProgramUnderTest::MenuPopup() const
{
    std::vector<HWND> popups = TopLevelWindowsOf(
        m_processId, [](HWND hWnd) { return ClassOf(hWnd) == L"#32768"; });
    return popups.empty() ? nullptr : popups.front();
}

void ProgramUnderTest::PostCommand(UINT nID) const
{
    ::PostMessageW(m_hFrame, WM_COMMAND, MAKEWPARAM(nID, 0), 0);
}

void ProgramUnderTest::PostKey(UINT vk) const
{
    // The key message's lParam holds the repeat count in its low word and the scan code from bit
    // 16. For Enter, scan code 0x1C, that gives 0x001C0001; the key-up adds bits 30 and 31 (was
    // down, now released), giving 0xC01C0001.
    const LPARAM scanCode = static_cast<LPARAM>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
    ::PostMessageW(m_hFrame, WM_KEYDOWN, vk, scanCode | 1);
    ::PostMessageW(m_hFrame, WM_KEYUP, vk, scanCode | 1 | (3u << 30));
}

bool ProgramUnderTest::WaitUntilIdle(DWORD timeoutMs) const
{
    DWORD_PTR result = 0;
    // WM_NULL does nothing in itself; the answer shows that the thread is fetching messages. The
    // loop of a modal dialog answers too, so true does not mean that no dialog is open.
    return ::SendMessageTimeoutW(m_hFrame, WM_NULL, 0, 0, SMTO_NORMAL, ScaledTimeout(timeoutMs),
                                 &result) != 0;
}

std::wstring ProgramUnderTest::StatusText() const
{
    // A status bar answers WM_GETTEXT with the text of its first pane.
    return TextOf(StatusBar());
}

SIZE ProgramUnderTest::ViewClientSize() const
{
    RECT client = {};
    ::GetClientRect(View(), &client);
    return SIZE{client.right, client.bottom};
}

bool ProgramUnderTest::SetViewClientSize(int cx, int cy)
{
    // Resizing can change what surrounds the view, for example when the menu bar wraps, so the
    // result is measured again and corrected up to three times.
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        const SIZE now = ViewClientSize();
        if (now.cx == cx && now.cy == cy)
            return WaitUntilPainted();
        const RECT frame = ScreenRectOf(m_hFrame);
        // The frame changes by what the view lacks: a frame 700 wide around a view of 660 becomes
        // 680 for a wanted 640.
        const int width = frame.right - frame.left + cx - now.cx;
        const int height = frame.bottom - frame.top + cy - now.cy;
        ::SetWindowPos(m_hFrame, HWND_TOP, 16, 16, width, height, SWP_SHOWWINDOW);
        WaitUntilIdle();
    }
    // Reached only after the third resize, whose result the loop has not measured yet.
    const SIZE now = ViewClientSize();
    return now.cx == cx && now.cy == cy;
}

bool ProgramUnderTest::RepaintView() const
{
    return ::InvalidateRect(View(), nullptr, TRUE) && WaitUntilPainted();
}

bool ProgramUnderTest::WaitUntilPainted() const
{
    // WM_PAINT comes only once the queue is empty: first idle, then no update region left.
    return WaitUntilIdle() &&
           WaitUntil([this] { return !::GetUpdateRect(View(), nullptr, FALSE); }, 5000) &&
           WaitUntilIdle();
}

bool ProgramUnderTest::WaitForExit(DWORD timeoutMs, DWORD* pExitCode)
{
    // Covers a program that never started. On this path *pExitCode is left as the caller set it.
    if (!m_hProcess ||
        ::WaitForSingleObject(m_hProcess, ScaledTimeout(timeoutMs)) != WAIT_OBJECT_0)
        return false;
    return ::GetExitCodeProcess(m_hProcess, pExitCode) != FALSE;
}

bool ProgramUnderTest::Running() const
{
    // A wait of 0 ms only looks at the state: WAIT_TIMEOUT means the process has not ended. False
    // both before Start and after the end.
    return m_hProcess && ::WaitForSingleObject(m_hProcess, 0) == WAIT_TIMEOUT;
}
