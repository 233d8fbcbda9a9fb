// Modal dialogs: DialogBoxParamW runs the loop; the dialog window is bound to the object,
// so OK and Cancel reach OnOK and OnCancel through the message map.
#include "platform/Dialog.h"

#include "platform/DialogFont.h"
#include "platform/ResourceException.h"
#include "platform/WinApp.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd), m_bOpened(FALSE)
{
}

CDialog::~CDialog()
{
}

INT_PTR CDialog::DoModal()
{
    HWND hOwner = nullptr;
    if (m_pParentWnd != nullptr)
        hOwner = m_pParentWnd->GetSafeHwnd();
    else if (CWnd* pMainWnd = AfxGetMainWnd())
        hOwner = pMainWnd->GetSafeHwnd();
    if (hOwner != nullptr)
        hOwner = ::GetAncestor(hOwner, GA_ROOT);

    m_bOpened = FALSE;
    INT_PTR nResult = ::DialogBoxParamW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_nIDTemplate),
                                        hOwner, &CDialog::DialogProc,
                                        reinterpret_cast<LPARAM>(this));
    // The controls that used the replacement font are gone now.
    m_centralEuropeanFont.DeleteObject();
    if (!m_bOpened)
        return -1;
    return nResult;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT nMessage, WPARAM /*wParam*/, LPARAM lParam)
{
    // Everything after WM_INITDIALOG reaches the object through AfxWndProc.
    if (nMessage != WM_INITDIALOG)
        return FALSE;
    CDialog* pDialog = reinterpret_cast<CDialog*>(lParam);
    return pDialog->HandleInitDialog(hWnd);
}

BOOL CDialog::HandleInitDialog(HWND hWnd)
{
    m_bOpened = TRUE;
    if (!SubclassWindow(hWnd))
    {
        ::EndDialog(hWnd, -1);
        return FALSE;
    }
    AfxGiveDialogCentralEuropeanFont(hWnd, m_centralEuropeanFont);

    RECT before = {};
    GetWindowRect(&before);
    BOOL bResult = FALSE;
    try
    {
        bResult = OnInitDialog();
    }
    catch (...)
    {
        AfxProcessWndProcException(hWnd, WM_INITDIALOG);
        EndDialog(-1);
        return FALSE;
    }
    // A dialog that OnInitDialog left where its template put it is centred over its owner.
    RECT after = {};
    GetWindowRect(&after);
    if (::EqualRect(&before, &after))
        CentreOverOwner();
    return bResult;
}

void CDialog::CentreOverOwner()
{
    RECT area = {};
    HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
    if (hOwner != nullptr && ::IsWindowVisible(hOwner) && !::IsIconic(hOwner))
        ::GetWindowRect(hOwner, &area);
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);

    RECT dialog = {};
    GetWindowRect(&dialog);
    int width = dialog.right - dialog.left;
    int height = dialog.bottom - dialog.top;
    int x = area.left + (area.right - area.left - width) / 2;
    int y = area.top + (area.bottom - area.top - height) / 2;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CDialog::OnInitDialog()
{
    CDataExchange exchange = { this, FALSE };
    DoDataExchange(&exchange);
    return TRUE;
}

void CDialog::OnOK()
{
    CDataExchange exchange = { this, TRUE };
    DoDataExchange(&exchange);
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int nResult)
{
    ::EndDialog(m_hWnd, nResult);
}

void CDialog::DoDataExchange(CDataExchange* /*pDX*/)
{
}
