// Start-up: from CreateProcess of Tarvolen.exe to its first painted title screen on the
// screen, beside the start and end of a program that does nothing (Wine's own start).
#include "bench/Sections.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/BenchTable.h"
#include "cli/runs/Report.h"
#include "engine/Clock.h"
#include "platform/Gdi.h"

namespace {

const UINT kViewId = 0xE900;      // the frame's pane: the view
const DWORD kGiveUpMs = 20000;

// The folder of this program: Tarvolen.exe and the do-nothing program lie beside it.
std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    const size_t slash = folder.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash + 1);
}

bool Start(const std::wstring& program, PROCESS_INFORMATION& process)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + program + L"\"";
    return ::CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &process) != FALSE;
}

struct FrameSearch
{
    DWORD processId;
    HWND frame;
};

BOOL CALLBACK FindFrame(HWND hWnd, LPARAM lParam)
{
    FrameSearch& search = *reinterpret_cast<FrameSearch*>(lParam);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(hWnd, &owner);
    if (owner == search.processId && ::IsWindowVisible(hWnd) &&
        ::GetDlgItem(hWnd, kViewId) != nullptr) {
        search.frame = hWnd;
        return FALSE;
    }
    return TRUE;
}

bool IsDark(DWORD pixel)
{
    return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) < 3 * 96;
}

bool IsWhite(DWORD pixel)
{
    return (pixel & 0xFFFFFF) == 0xFFFFFF;
}

// True once the view's client area on the screen shows the title screen: text in the band of
// the first line and in that of the last, on a white background.
bool TitleScreenShown(HWND hView)
{
    RECT client;
    if (!::GetClientRect(hView, &client) || client.right < 40 || client.bottom < 40)
        return false;
    POINT origin = {0, 0};
    ::ClientToScreen(hView, &origin);
    const int cx = client.right, cy = client.bottom;

    HDC screen = ::GetDC(nullptr);
    bool shown = false;
    {
        CDibSectionDC memory(cx, cy);
        if (memory.Ready() &&
            ::BitBlt(memory.GetSafeHdc(), 0, 0, cx, cy, screen, origin.x, origin.y, SRCCOPY)) {
            const uint32_t* pixels = memory.Bits();
            auto darkIn = [&](int top, int bottom) {
                int dark = 0;
                for (int y = top; y < bottom; ++y)
                    for (int x = cx / 4; x < 3 * cx / 4; ++x)
                        dark += IsDark(pixels[y * cx + x]);
                return dark;
            };
            const bool background = IsWhite(pixels[2 * cx + 2]) &&
                                    IsWhite(pixels[(cy - 3) * cx + cx - 3]);
            shown = background && darkIn(0, cy / 5) > 10 && darkIn(8 * cy / 10, cy) > 10;
        }
    }  // the copy goes before the screen's context is given back
    ::ReleaseDC(nullptr, screen);
    return shown;
}

// Milliseconds from CreateProcess to the end of the do-nothing program; negative on failure.
double TimeDoNothing(const std::wstring& program)
{
    const uint64_t start = ReadPreciseNs();
    PROCESS_INFORMATION process = {};
    if (!Start(program, process))
        return -1;
    const bool ended = ::WaitForSingleObject(process.hProcess, kGiveUpMs) == WAIT_OBJECT_0;
    const double ms = static_cast<double>(ReadPreciseNs() - start) / 1e6;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return ended ? ms : -1;
}

// Milliseconds from CreateProcess to the title screen on the screen; negative on failure.
// The program is closed again afterwards.
double TimeToTitleScreen(const std::wstring& program)
{
    const uint64_t start = ReadPreciseNs();
    PROCESS_INFORMATION process = {};
    if (!Start(program, process))
        return -1;
    double ms = -1;
    FrameSearch search = {process.dwProcessId, nullptr};
    for (;;) {
        const double now = static_cast<double>(ReadPreciseNs() - start) / 1e6;
        if (now > kGiveUpMs || ::WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0)
            break;
        if (!search.frame)
            ::EnumWindows(FindFrame, reinterpret_cast<LPARAM>(&search));
        if (search.frame && TitleScreenShown(::GetDlgItem(search.frame, kViewId))) {
            ms = static_cast<double>(ReadPreciseNs() - start) / 1e6;
            break;
        }
        ::Sleep(1);
    }
    if (search.frame)
        ::PostMessageW(search.frame, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0)
        ::TerminateProcess(process.hProcess, 1);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return ms;
}

}  // namespace

std::string StartupSection(int runs)
{
    const std::wstring folder = ProgramFolder();
    const std::wstring tarvolen = folder + L"Tarvolen.exe";
    const std::wstring nothing = folder + L"bench_do_nothing.exe";

    std::vector<double> title, baseline;
    double first = -1;
    for (int i = 0; i < runs; ++i) {
        const double base = TimeDoNothing(nothing);
        const double shown = TimeToTitleScreen(tarvolen);
        if (base < 0 || shown < 0)
            return "4. Start-up: Tarvolen.exe or bench_do_nothing.exe did not start or show up "
                   "beside this program\n";
        if (i == 0)
            first = shown;
        baseline.push_back(base);
        title.push_back(shown);
    }
    const double beyond = MedianOf(title) - MedianOf(baseline);
    BenchTable table({"start-up", "median ms", "min ms", "max ms"});
    table.AddRow({"a program that does nothing: start to end (the system's own start)",
                  Fixed(MedianOf(baseline), 1), Fixed(MinimumOf(baseline), 1),
                  Fixed(MaximumOf(baseline), 1)});
    table.AddRow({"Tarvolen.exe: start to the title screen on the screen", Fixed(MedianOf(title), 1),
                  Fixed(MinimumOf(title), 1), Fixed(MaximumOf(title), 1)});
    table.AddRow({"beyond the system's own start (difference of the medians)", Fixed(beyond, 1), "",
                  ""});
    return "4. Start-up (" + std::to_string(runs) + " starts each, alternating; the first start " +
           "of Tarvolen.exe took " + Fixed(first, 1) + " ms)\n\n" + table.Render() +
           "\ntarget: under 1000 ms beyond the system's own start: " +
           (beyond < 1000 ? "met" : "MISSED") + "\n";
}
