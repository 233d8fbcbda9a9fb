// CWnd: a C++ object bound to one window; creation, message dispatch, text and geometry.
#pragma once

#include <windows.h>

#include "platform/CmdTarget.h"

// Messages of the layer itself, in the range Windows reserves for class libraries.
#define WM_IDLEUPDATECMDUI  (WM_AFXFIRST + 3)   // sent to our windows when the loop goes idle

// The window procedure of every window bound to a CWnd.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);

class CWnd : public CCmdTarget
{
public:
    CWnd();
    // A window created by this object is destroyed with it; a control bound with
    // SubclassWindow/SubclassDlgItem gets its own window procedure back.
    virtual ~CWnd();

    HWND m_hWnd;
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The object bound to hWnd, or null when the window is not one of ours.
    static CWnd* FromHandle(HWND hWnd);

    // ---- Creation ---------------------------------------------------------------------
    // A child window: style WS_CHILD is added. lpszClassName null lets PreCreateWindow
    // choose; lpszWindowName is Windows-1250 text (or null). FALSE on failure.
    virtual BOOL Create(LPCWSTR lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Any window. Calls PreCreateWindow first, then CreateWindowExW with this object as the
    // creation parameter; OnCreate runs during it. FALSE on failure; then PostNcDestroy has
    // run (a self-deleting object is gone).
    BOOL CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, const char* lpszWindowName,
                  DWORD dwStyle, int x, int y, int nWidth, int nHeight,
                  HWND hWndParent, HMENU nIDorHMenu);
    // Adjusts the creation data; the default supplies the layer's default class when none
    // is named (CS_DBLCLKS, arrow cursor, COLOR_WINDOW background). FALSE stops creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    BOOL DestroyWindow();

    // Binds this object to an existing window (a dialog's control): its messages then pass
    // through this object's message map before the window's own procedure. The binding
    // ends when the window is destroyed. FALSE if the window does not exist or is bound.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // ---- Messages ---------------------------------------------------------------------
    LRESULT SendMessage(UINT nMessage, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT nMessage, WPARAM wParam = 0, LPARAM lParam = 0);
    // Sends to every descendant window bound to an object of ours.
    void SendMessageToDescendants(UINT nMessage, WPARAM wParam = 0, LPARAM lParam = 0);
    // Default processing of the message being handled now.
    LRESULT Default();
    // Dispatches through the message map; unmapped messages get DefWindowProc.
    virtual LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam);
    // Windows' default processing, or the window's own procedure when subclassed.
    virtual LRESULT DefWindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam);
    // WM_COMMAND: menus and accelerators go to OnCmdMsg as CN_COMMAND, control
    // notifications with their code.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // Called by the message loop before a message is dispatched; TRUE consumes it.
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // ---- State and geometry -----------------------------------------------------------
    BOOL ShowWindow(int nCmdShow);
    void UpdateWindow();
    CWnd* SetFocus();                       // returns the previous focus if it is ours
    void Invalidate(BOOL bErase = TRUE);
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;
    DWORD GetStyle() const;
    CWnd* GetParent() const;                // null unless the parent is ours
    int GetDlgCtrlID() const;
    CWnd* GetDlgItem(int nID) const;        // the child's object, null unless it is ours
    void GetDlgItem(int nID, HWND* phWnd) const;

    // ---- Text (Windows-1250 on our side, UTF-16 in the window) ---------------------------
    void SetWindowText(const char* lpszString);
    // Copies at most nMaxCount - 1 characters and a terminating zero; returns the count
    // copied (0 and nothing written when nMaxCount < 1).
    int GetWindowText(char* lpszStringBuf, int nMaxCount) const;
    int GetWindowTextLength() const;
    // A modal box owned by this window. A null caption means the application name.
    // Returns the button (IDOK, IDYES, ...) or 0 if no box could be shown.
    int MessageBox(const char* lpszText, const char* lpszCaption = nullptr, UINT nType = MB_OK);

protected:
    // Handlers that derived classes map; each is the default processing of its message.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    void OnClose();
    void OnDestroy();

    // Called after the window's last message (WM_NCDESTROY), when the object is no longer
    // bound. Self-deleting windows delete themselves here.
    virtual void PostNcDestroy();

    // Runs the map's handler for a message; FALSE if the map has none.
    BOOL OnWndMsg(UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // CreateEx with a window name that is UTF-16 already (a title from the string table).
    BOOL CreateExWide(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName,
                      DWORD dwStyle, int x, int y, int nWidth, int nHeight,
                      HWND hWndParent, HMENU nIDorHMenu);

    WNDPROC m_pfnSuper;         // the window's own procedure while subclassed
    BOOL m_bOwnsWindow;         // created by this object: destroyed with it

    DECLARE_MESSAGE_MAP()

private:
    void Attach(HWND hWnd);
    void DetachAfterNcDestroy();

    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
};
