// The cache test's size dialog: values remembered between openings, silent refusal.
#include "ui/CacheSizeDlg.h"

#include <cstring>

#include "engine/ParameterRules.h"
#include "res/resource.h"
#include "ui/DialogNumber.h"

BEGIN_MESSAGE_MAP(CCacheSizeDlg, CDialog)
END_MESSAGE_MAP()

CCacheSizeDlg::CCacheSizeDlg(CWnd* pParent)
    : CDialog(IDD_CACHE_SIZES, pParent), m_nL2KB(128), m_nL1KB(16)
{
    std::memset(m_szText, 0, sizeof(m_szText));
}

CCacheSizeDlg::~CCacheSizeDlg()
{
}

void CCacheSizeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BOOL CCacheSizeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    m_editL1.SubclassDlgItem(IDC_L1_KB, this);
    m_editL2.SubclassDlgItem(IDC_L2_KB, this);

    m_editL1.SetWindowText("16");
    m_editL2.SetWindowText("128");

    return TRUE;    // the focus goes to the first tab stop, the OK button
}

void CCacheSizeDlg::OnOK()
{
    // As in the sweep dialog: 9 characters at most, a field without a number keeps the
    // member's value, and the members change before the rule is applied.
    m_editL1.GetWindowText(m_szText, 10);
    ReadDialogNumber(m_szText, m_nL1KB);
    m_editL2.GetWindowText(m_szText, 10);
    ReadDialogNumber(m_szText, m_nL2KB);

    if (!AcceptCacheInput(m_nL1KB, m_nL2KB))
        return;     // refused silently
    CDialog::OnOK();
}
