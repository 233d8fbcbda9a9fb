// CWinApp, the message loop and the program's entry point. WinMain sits in this file on
// purpose: any program with an application object links it from the library.
#include "platform/WinApp.h"

#include <exception>

#include "platform/ResourceException.h"
#include "platform/ResourceStrings.h"
#include "platform/StandardIds.h"
#include "platform/TextCodec.h"
#include "platform/Wnd.h"

namespace
{
// AfxGetApp, AfxGetMainWnd and AfxGetAppName all work from this pointer. The CWinApp constructor
// sets it, so a global application object is registered before AfxWinMain looks for it.
CWinApp* g_pApp = nullptr;

// The caret's blink timer. Like WM_PAINT, it changes nothing that idle work would show.
const UINT kSystemTimerMessage = 0x0118;

// For C:\Tools\Edit.v2.exe the part up to the last backslash goes first, then the part from the
// last dot, which leaves Edit.v2. In the other order, a dot in a folder name could be taken for
// the start of the extension.
std::string ModuleBaseName(HINSTANCE hInstance)
{
    wchar_t path[MAX_PATH] = {};
    DWORD length = ::GetModuleFileNameW(hInstance, path, MAX_PATH);
    std::wstring name(path, length);
    size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos)
        name.erase(0, slash + 1);
    size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos)
        name.erase(dot);
    return Afx1250FromWide(name.c_str());
}

std::string LoadAppName(HINSTANCE hInstance)
{
    std::wstring title;
    if (AfxLoadString(AFX_IDS_APP_TITLE, title))
        return Afx1250FromWide(title.c_str());
    return ModuleBaseName(hInstance);
}
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* lpszAppName)
    : m_pMainWnd(nullptr), m_hInstance(nullptr), m_pszAppName(nullptr),
      m_pszRegistryKey(nullptr), m_pszProfileName(nullptr),
      m_msgCur(), m_nExitCode(0)
{
    if (lpszAppName != nullptr)
    {
        m_strAppName = lpszAppName;
        // Points into m_strAppName, so the two must be set together. Without a name it stays null,
        // which tells InitFromModule to load one.
        m_pszAppName = m_strAppName.c_str();
    }
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    // If another object has registered itself since, that one stays registered.
    if (g_pApp == this)
        g_pApp = nullptr;
}

void CWinApp::InitFromModule(HINSTANCE hInstance)
{
    m_hInstance = hInstance;
    if (m_pszAppName == nullptr)
    {
        m_strAppName = LoadAppName(hInstance);
        m_pszAppName = m_strAppName.c_str();
    }
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    // Starts true, so an empty queue brings idle work even before the first message has been
    // handled.
    bool idle = true;
    LONG lIdleCount = 0;
    for (;;)
    {
        MSG peek;
        // Idle calls go on while the queue is empty and OnIdle asks for more. After that
        // PumpMessage blocks in GetMessageW until something arrives.
        while (idle && !::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE))
        {
            if (!OnIdle(lIdleCount++))
                idle = false;
        }
        do
        {
            if (!PumpMessage())
                return ExitInstance();
            // If these two counted, every blink of the caret would start another round of idle
            // work.
            if (m_msgCur.message != WM_PAINT && m_msgCur.message != kSystemTimerMessage)
            {
                idle = true;
                lIdleCount = 0;
            }
        } while (::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinApp::PumpMessage()
{
    BOOL result = ::GetMessageW(&m_msgCur, nullptr, 0, 0);
    // The error result -1 would pass for true in a plain test, so it is checked by value. It ends
    // the loop as WM_QUIT does, but with exit code -1.
    if (result == 0 || result == -1)
    {
        m_nExitCode = result == 0 ? static_cast<int>(m_msgCur.wParam) : -1;
        return FALSE;
    }
    if (!PreTranslateMessage(&m_msgCur))
    {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    // Only the first call of an idle period sends the update. The main window gets it separately
    // because the walk over descendants leaves it out.
    if (lCount == 0 && m_pMainWnd != nullptr && ::IsWindow(m_pMainWnd->GetSafeHwnd()))
    {
        m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI);
        m_pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI);
    }
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    // From the message's window up to the main window, each of ours may take it.
    HWND hStop = m_pMainWnd != nullptr ? ::GetParent(m_pMainWnd->GetSafeHwnd()) : nullptr;
    // Stopping at the main window's parent lets the main window itself be asked last. GetParent
    // also returns the owner of a popup, so messages of an owned popup can get there too.
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr && hWnd != hStop; hWnd = ::GetParent(hWnd))
    {
        CWnd* pWnd = CWnd::FromHandle(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return FALSE;
}

int CWinApp::ExitInstance()
{
    return m_nExitCode;
}

BOOL CWinApp::Enable3dControlsStatic()
{
    return TRUE;
}

void CWinApp::SetRegistryKey(const char* lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey != nullptr ? lpszRegistryKey : "";
    m_pszRegistryKey = m_strRegistryKey.c_str();
    // Shares the application name's pointer, so it stays null if the name has not been set yet.
    m_pszProfileName = m_pszAppName;
}

void CWinApp::OnAppExit()
{
    // A window that does not close itself on WM_CLOSE keeps the program running after this
    // command.
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

// ---- Global access ----------------------------------------------------------------------

CWinApp* AfxGetApp()
{
    return g_pApp;
}

CWnd* AfxGetMainWnd()
{
    return g_pApp != nullptr ? g_pApp->m_pMainWnd : nullptr;
}

const char* AfxGetAppName()
{
    if (g_pApp != nullptr && g_pApp->m_pszAppName != nullptr)
        return g_pApp->m_pszAppName;
    // The fallback is worked out once and kept, so the returned pointer stays valid after the
    // call.
    static const std::string name = LoadAppName(AfxGetInstanceHandle());
    return name.c_str();
}

HINSTANCE AfxGetInstanceHandle()
{
    return ::GetModuleHandleW(nullptr);
}

HINSTANCE AfxGetResourceHandle()
{
    return ::GetModuleHandleW(nullptr);
}

int AfxWinMain(HINSTANCE hInstance)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return -1;
    try
    {
        pApp->InitFromModule(hInstance);
        if (!pApp->InitInstance())
        {
            // InitInstance may have created the main window before it failed. The quit message
            // this posts is not read, since Run is skipped.
            if (pApp->m_pMainWnd != nullptr)
                pApp->m_pMainWnd->DestroyWindow();
            return pApp->ExitInstance();
        }
        return pApp->Run();
    }
    catch (...)
    {
        // Outside any window procedure (during start-up): answer as for a command.
        AfxProcessWndProcException(nullptr, WM_COMMAND);
        return -1;
    }
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, LPSTR /*lpCmdLine*/,
                   int /*nCmdShow*/)
{
    return AfxWinMain(hInstance);
}
