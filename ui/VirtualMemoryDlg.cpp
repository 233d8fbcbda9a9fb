// The sweep's size dialog: defaults at every opening, silent refusal of sizes it cannot use.
#include "ui/VirtualMemoryDlg.h"

#include <cstring>

#include "engine/ParameterRules.h"
#include "res/resource.h"
#include "ui/DialogNumber.h"

BEGIN_MESSAGE_MAP(CVirtualMemoryDlg, CDialog)
END_MESSAGE_MAP()

CVirtualMemoryDlg::CVirtualMemoryDlg(CWnd* pParent)
    : CDialog(IDD_VIRTUAL_MEMORY, pParent), m_nStepMB(16), m_nEndMB(64), m_nStartMB(16)
{
    std::memset(m_szText, 0, sizeof(m_szText));
}

CVirtualMemoryDlg::~CVirtualMemoryDlg()
{
}

void CVirtualMemoryDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BOOL CVirtualMemoryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    m_nStartMB = 16;
    m_nEndMB = 64;
    m_nStepMB = 16;

    m_editStart.SubclassDlgItem(IDC_START_MB, this);
    m_editEnd.SubclassDlgItem(IDC_END_MB, this);
    m_editStep.SubclassDlgItem(IDC_STEP_MB, this);

    m_editStart.SetWindowText("16");
    m_editEnd.SetWindowText("64");
    m_editStep.SetWindowText("16");

    return TRUE;    // the focus goes to the first tab stop, the OK button
}

void CVirtualMemoryDlg::OnOK()
{
    // Each field: at most 9 characters, then the number; a field without one keeps the
    // member's value. The members change even when the rule then refuses them.
    m_editStart.GetWindowText(m_szText, 10);
    ReadDialogNumber(m_szText, m_nStartMB);
    m_editEnd.GetWindowText(m_szText, 10);
    ReadDialogNumber(m_szText, m_nEndMB);
    m_editStep.GetWindowText(m_szText, 10);
    ReadDialogNumber(m_szText, m_nStepMB);

    if (!AcceptSweepInput(m_nStartMB, m_nEndMB, m_nStepMB))
        return;     // refused silently: the dialog stays open with the texts as typed
    CDialog::OnOK();
}
