// Sizing, command driving, table patterns and resource counts for the reliability tests.
#include "ReliabilityFixture.h"

#include <psapi.h>
#include <winternl.h>

#include <cstdio>

#include "WindowTestSupport.h"
#include "chart/ChartLayout.h"
#include "platform/Gdi.h"
#include "res/resource.h"
#include "tests/support/LeftoverEntries.h"
#include "ui/BenchView.h"

namespace {

BOOL CALLBACK CountChild(HWND /*hWnd*/, LPARAM counter)
{
    ++*reinterpret_cast<int*>(counter);
    return TRUE;
}

// Top-level windows of this process, each with all of its descendants.
BOOL CALLBACK CountTopLevel(HWND hWnd, LPARAM counter)
{
    DWORD process = 0;
    ::GetWindowThreadProcessId(hWnd, &process);
    if (process != ::GetCurrentProcessId())
        return TRUE;
    ++*reinterpret_cast<int*>(counter);
    ::EnumChildWindows(hWnd, &CountChild, counter);
    return TRUE;
}

// Under Wine a count that cannot be read fails the test that asked for it: a 0 in its place
// would compare equal before and after, and a leak would pass unseen.
DWORD UnreadableGdiCount(const char* why)
{
    ADD_FAILURE() << "Wine's GDI handle count could not be read: " << why;
    return 0;
}

// GDI handles in use, as Windows counts them. Wine answers 0 there, but keeps its handle
// table where Windows keeps its own, behind the PEB's GdiSharedHandleTable, with one 24-byte
// entry per handle whose type byte is 0 while the handle is free.
DWORD GdiHandlesInUse()
{
    const DWORD counted = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    if (counted != 0 || !RunningUnderWine())
        return counted;
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");

    struct WineGdiHandleEntry
    {
        UINT64 object;
        ULONG owner;
        USHORT unique;
        UCHAR type;
        UCHAR flags;
        UINT64 userPointer;
    };
    static_assert(sizeof(WineGdiHandleEntry) == 24, "Wine's GDI_HANDLE_ENTRY");
    using QueryInformationProcess = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    const QueryInformationProcess query = reinterpret_cast<QueryInformationProcess>(
        reinterpret_cast<void*>(::GetProcAddress(ntdll, "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION basic = {};
    if (query == nullptr)
        return UnreadableGdiCount("ntdll has no NtQueryInformationProcess");
    if (query(::GetCurrentProcess(), ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0)
        return UnreadableGdiCount("the process's basic information was refused");
    const size_t kTableOffset = sizeof(void*) == 8 ? 0xF8 : 0x94;  // PEB.GdiSharedHandleTable
    const BYTE* peb = reinterpret_cast<const BYTE*>(basic.PebBaseAddress);
    const WineGdiHandleEntry* table =
        *reinterpret_cast<const WineGdiHandleEntry* const*>(peb + kTableOffset);
    if (table == nullptr)
        return UnreadableGdiCount("the PEB holds no GDI handle table");
    DWORD inUse = 0;
    for (int i = 0; i < 0x10000; ++i)
        inUse += table[i].type != 0 ? 1 : 0;
    return inUse;
}

// The process's private memory as Windows counts it (PrivateUsage); where that answers 0
// (Wine 8), the committed private pages of the address space, added up region by region.
SIZE_T PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS_EX memory = {};
    memory.cb = sizeof memory;
    if (::GetProcessMemoryInfo(::GetCurrentProcess(),
                               reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory) &&
        memory.PrivateUsage != 0)
        return memory.PrivateUsage;

    SIZE_T total = 0;
    SYSTEM_INFO system = {};
    ::GetSystemInfo(&system);
    const BYTE* address = static_cast<const BYTE*>(system.lpMinimumApplicationAddress);
    MEMORY_BASIC_INFORMATION region = {};
    while (address < system.lpMaximumApplicationAddress &&
           ::VirtualQuery(address, &region, sizeof region) == sizeof region)
    {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += region.RegionSize;
        const BYTE* next = static_cast<const BYTE*>(region.BaseAddress) + region.RegionSize;
        if (next <= address)
            break;
        address = next;
    }
    return total;
}

}  // namespace

ResourceCount ResourceCount::Now()
{
    ResourceCount count = {};
    count.gdiObjects = AfxGdiObjectsHeld();
    count.deviceContexts = AfxDeviceContextsHeld();
    count.gdiHandles = GdiHandlesInUse();
    count.userHandles = ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS);
    ::EnumWindows(&CountTopLevel, reinterpret_cast<LPARAM>(&count.windows));
    count.privateBytes = PrivateBytes();
    return count;
}

std::ostream& operator<<(std::ostream& out, const ResourceCount& count)
{
    return out << "GDI objects " << count.gdiObjects << ", device contexts "
               << count.deviceContexts << ", GDI handles " << count.gdiHandles
               << ", USER handles " << count.userHandles << ", windows " << count.windows
               << ", private memory " << count.privateBytes / 1024 << " KB";
}

::testing::AssertionResult SameResources(const ResourceCount& before, const ResourceCount& after)
{
    const bool memoryKept = after.privateBytes <= before.privateBytes + kPrivateMemoryTolerance;
    if (before.gdiObjects == after.gdiObjects && before.deviceContexts == after.deviceContexts &&
        before.gdiHandles == after.gdiHandles && before.userHandles == after.userHandles &&
        before.windows == after.windows && memoryKept)
        return ::testing::AssertionSuccess() << "now " << after;
    return ::testing::AssertionFailure() << "before: " << before << "\nafter:  " << after;
}

bool ReliabilityFixture::StartFrame()
{
    CMainFrame* pFrame = new CMainFrame(m_services);
    theApp.m_pMainWnd = pFrame;
    if (!pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr))
    {
        theApp.m_pMainWnd = nullptr;  // the frame has deleted itself
        return false;
    }
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    return true;
}

void ReliabilityFixture::SizeViewClient(int cx, int cy)
{
    HWND hView = m_pView->GetSafeHwnd();
    RECT window = {0, 0, cx, cy};
    // A window too small for its sunken edge in either direction has no edge at all, so an
    // empty client area in one direction needs a window of exactly the client's size.
    if (cx > 0 && cy > 0)
        ::AdjustWindowRectEx(&window, static_cast<DWORD>(::GetWindowLongW(hView, GWL_STYLE)),
                             FALSE, static_cast<DWORD>(::GetWindowLongW(hView, GWL_EXSTYLE)));
    ::SetWindowPos(hView, nullptr, 0, 0, window.right - window.left, window.bottom - window.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMessages();
    AssertViewClientSize(cx, cy);
}

void ReliabilityFixture::RunSweep(int startMB, int endMB, int stepMB)
{
    const OkAnswer answer = AnswerWithOk(ID_TEST_VIRTUAL_MEMORY,
                                         {{IDC_START_MB, std::to_wstring(startMB)},
                                          {IDC_END_MB, std::to_wstring(endMB)},
                                          {IDC_STEP_MB, std::to_wstring(stepMB)}});
    ASSERT_EQ(answer.dialogs, 1);
    ASSERT_FALSE(answer.refused) << startMB << ".." << endMB << " step " << stepMB;
}

void ReliabilityFixture::RunCache(int l1KB, int l2KB)
{
    const OkAnswer answer = AnswerWithOk(
        ID_TEST_CACHE, {{IDC_L1_KB, std::to_wstring(l1KB)}, {IDC_L2_KB, std::to_wstring(l2KB)}});
    ASSERT_EQ(answer.dialogs, 1);
    ASSERT_FALSE(answer.refused) << l1KB << "/" << l2KB;
}

ReliabilityFixture::OkAnswer ReliabilityFixture::AnswerWithOk(
    UINT command, std::initializer_list<std::pair<int, std::wstring>> fields)
{
    bool refused = false;
    DialogDriver driver([&](HWND dialog) {
        for (const auto& field : fields)
            SetItemText(dialog, field.first, field.second);
        ClickButton(dialog, IDOK);
        refused = ModalOpen();
        if (refused)
            ClickButton(dialog, IDCANCEL);  // a refused dialog would otherwise wait for ever
    });
    Command(command);
    return OkAnswer{driver.Count(), refused};
}

void ReliabilityFixture::RunTransferWidth(bool allowMmx)
{
    DialogDriver driver([&](HWND box) { ClickButton(box, allowMmx ? IDYES : IDNO); });
    Command(ID_TEST_TRANSFER_WIDTH);
    ASSERT_EQ(driver.Count(), 1);
}

bool ReliabilityFixture::AnswersHelp()
{
    bool wasModal = false;
    DialogDriver driver([&](HWND box) {
        wasModal = ModalOpen();
        ClickButton(box, IDOK);
    });
    Command(ID_HELP_NONE);
    return driver.Count() == 1 && wasModal && !ModalOpen();
}

bool ReliabilityFixture::TallestBarShown()
{
    const int count = m_pView->m_nResults;
    if (count <= 0 || m_pView->m_cxClient < 100 || m_pView->m_cyClient < 100)
        return false;
    // The rightmost of the tallest bars: the axis labels may cover the left edge.
    int tallest = 0;
    for (int i = 1; i < count; ++i)
        if (m_pView->m_results[i].m_fRate >= m_pView->m_results[tallest].m_fRate)
            tallest = i;
    const ChartGeometry geometry = ComputeChartGeometry(m_pView->m_cxClient, m_pView->m_cyClient,
                                                       m_pView->m_results, count);
    const ChartBar bar = ComputeChartBar(geometry, tallest, m_pView->m_results[tallest].m_fRate);
    return Pixel((bar.left + bar.right) / 2, m_pView->m_cyClient / 2) == RGB(0, 255, 0);
}

void ReliabilityFixture::SetHundredBars(int mode, std::initializer_list<float> rates)
{
    int i = 0;
    for (CResultEntry& entry : m_pView->m_results) {
        entry.m_fRate = *(rates.begin() + i % rates.size());
        std::snprintf(entry.m_szCaption, sizeof entry.m_szCaption, "%d MB, 3 ms", i + 1);
        std::snprintf(entry.m_szRate, sizeof entry.m_szRate, "%f MB/s", entry.m_fRate);
        ++i;
    }
    m_pView->m_nResults = kResultCapacity;
    m_pView->m_nMode = mode;
}

void ReliabilityFixture::FillTableWithLeftovers()
{
    for (CResultEntry& entry : m_pView->m_results)
        FillWithLeftover(entry);
}

bool ReliabilityFixture::IsLeftover(int index) const
{
    return HoldsLeftover(m_pView->m_results[index]);
}

bool ReliabilityFixture::IsWritten(int index) const
{
    const CResultEntry& entry = m_pView->m_results[index];
    return HoldsEndedTexts(entry) && entry.m_fRate > 0.0f;
}
