// CWinApp: the one application object, its start-up, its message loop with idle updates,
// and the program's entry point (WinMain lives in this layer).
#pragma once

#include <windows.h>

#include <string>

#include "platform/CmdTarget.h"

class CWnd;

class CWinApp : public CCmdTarget
{
public:
    // The one global object registers itself here, before the entry point runs. Without a
    // name the application takes string AFX_IDS_APP_TITLE (57344) when WinMain starts.
    explicit CWinApp(const char* lpszAppName = nullptr);
    virtual ~CWinApp();

    CWnd* m_pMainWnd;                   // the main window; reset when its window is destroyed
    HINSTANCE m_hInstance;
    const char* m_pszAppName;           // Windows-1250
    const char* m_pszRegistryKey;       // recorded by SetRegistryKey; nothing is stored under it
    const char* m_pszProfileName;       // the application name, once SetRegistryKey has run

    // Called once by WinMain; FALSE ends the program.
    virtual BOOL InitInstance();
    // The message loop: runs until WM_QUIT and returns ExitInstance(), the quit code.
    virtual int Run();
    // Called by Run when the queue is empty; lCount counts the calls since the last message.
    // The first call sends WM_IDLEUPDATECMDUI to the main window and its descendants (the
    // status bar refreshes its indicator panes). TRUE asks for another call.
    virtual BOOL OnIdle(LONG lCount);
    // Offers a message to the window it is for and its parents before it is dispatched
    // (the frame translates its accelerators here). TRUE consumes it.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Called when Run ends; returns the program's exit code (the quit message's code).
    virtual int ExitInstance();

    // Three-dimensional controls are the system's own on every supported Windows: returns
    // TRUE at once.
    BOOL Enable3dControlsStatic();
    // Records the key name and takes the application name as the profile name; nothing is
    // read from or written to the registry.
    void SetRegistryKey(const char* lpszRegistryKey);

    // Command ID_APP_EXIT: sends WM_CLOSE to the main window.
    void OnAppExit();

    // Sets the instance and, if the object has no name, loads string 57344 (failing that,
    // the program file's base name). Called by WinMain; tests may call it themselves.
    void InitFromModule(HINSTANCE hInstance);

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Gets and dispatches one message; FALSE on WM_QUIT.
    BOOL PumpMessage();

    std::string m_strAppName;
    std::string m_strRegistryKey;
    MSG m_msgCur;
    int m_nExitCode;
};

// The global application object, or null if the program has none.
CWinApp* AfxGetApp();
// The application's main window, or null.
CWnd* AfxGetMainWnd();
// The application name (Windows-1250): the application's, else string 57344, else the
// program file's base name.
const char* AfxGetAppName();
// The program's module: its windows' classes and its resources (string table, menus,
// dialog templates) belong to it.
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();

// Entry point body: InitFromModule, InitInstance, then Run. Returns the exit code.
int AfxWinMain(HINSTANCE hInstance);
