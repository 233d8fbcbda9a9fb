// The sweep's size dialog: defaults at every opening, silent refusal of sizes it cannot use.
#include "ui/VirtualMemoryDlg.h"

#include <cstring>

#include "engine/program/ParameterRules.h"
#include "res/resource.h"
#include "ui/DialogFields.h"

BEGIN_MESSAGE_MAP(CVirtualMemoryDlg, CDialog)
END_MESSAGE_MAP()

CVirtualMemoryDlg::CVirtualMemoryDlg(CWnd* pParent)
    : CDialog(IDD_VIRTUAL_MEMORY, pParent),
      m_nStepMB(kSweepDefaults.stepMB),
      m_nEndMB(kSweepDefaults.endMB),
      m_nStartMB(kSweepDefaults.startMB)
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

    m_nStartMB = kSweepDefaults.startMB;
    m_nEndMB = kSweepDefaults.endMB;
    m_nStepMB = kSweepDefaults.stepMB;

    OpenNumberField(m_editStart, IDC_START_MB, this, m_nStartMB);
    OpenNumberField(m_editEnd, IDC_END_MB, this, m_nEndMB);
    OpenNumberField(m_editStep, IDC_STEP_MB, this, m_nStepMB);

    return TRUE;    // the focus goes to the first tab stop, the OK button
}

void CVirtualMemoryDlg::OnOK()
{
    // Each field: at most 9 characters, then the number; a field without one keeps the
    // member's value. The members change even when the rule then refuses them.
    ReadNumberField(m_editStart, m_szText, m_nStartMB);
    ReadNumberField(m_editEnd, m_szText, m_nEndMB);
    ReadNumberField(m_editStep, m_szText, m_nStepMB);

    if (!AcceptSweepInput(m_nStartMB, m_nEndMB, m_nStepMB))
        return;     // refused silently: the dialog stays open with the texts as typed
    CDialog::OnOK();
}
