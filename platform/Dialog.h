// CDialog: a modal dialog made from a template in the program's resources.
#pragma once

#include <windows.h>

#include "platform/Gdi.h"
#include "platform/Wnd.h"

// Passed to DoDataExchange; the program's dialogs exchange nothing through it.
struct CDataExchange
{
    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;     // TRUE when reading the controls (OK), FALSE when filling them
};

class CDialog : public CWnd
{
public:
    // pParentWnd null: the application's main window owns the dialog while it is open.
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Creates the dialog from template m_nIDTemplate, disables its owner and runs a nested
    // message loop until the dialog ends. Returns the value given to EndDialog: IDOK after
    // OnOK, IDCANCEL after Cancel, Escape or the close box; -1 if the dialog cannot be made.
    virtual INT_PTR DoModal();

    // Called while the dialog opens, before it is shown. TRUE lets Windows put the focus on
    // the first control with a tab stop.
    virtual BOOL OnInitDialog();
    // OK (or Enter): ends the dialog with IDOK.
    virtual void OnOK();
    // Cancel, Escape or the close box: ends the dialog with IDCANCEL.
    virtual void OnCancel();
    void EndDialog(int nResult);

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

protected:
    virtual void DoDataExchange(CDataExchange* pDX);

    DECLARE_MESSAGE_MAP()

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
    BOOL HandleInitDialog(HWND hWnd);
    void CentreOverOwner();

    CFont m_centralEuropeanFont;    // the controls' font for this run, if one was needed
    BOOL m_bOpened;                 // WM_INITDIALOG arrived in this run
};
