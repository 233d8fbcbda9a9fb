// The cache test's size dialog: values remembered between openings, silent refusal.
#include "ui/CacheSizeDlg.h"

#include <cstring>

#include "engine/program/ParameterRules.h"
#include "res/resource.h"
#include "ui/DialogFields.h"

BEGIN_MESSAGE_MAP(CCacheSizeDlg, CDialog)
END_MESSAGE_MAP()

CCacheSizeDlg::CCacheSizeDlg(CWnd* pParent)
    : CDialog(IDD_CACHE_SIZES, pParent),
      m_nL2KB(kCacheDefaults.l2KB),
      m_nL1KB(kCacheDefaults.l1KB)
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

    // The fields show the defaults, not the members: those keep what the last OK read.
    OpenNumberField(m_editL1, IDC_L1_KB, this, kCacheDefaults.l1KB);
    OpenNumberField(m_editL2, IDC_L2_KB, this, kCacheDefaults.l2KB);

    return TRUE;    // the focus goes to the first tab stop, the OK button
}

void CCacheSizeDlg::OnOK()
{
    // As in the sweep dialog: 9 characters at most, a field without a number keeps the
    // member's value, and the members change before the rule is applied.
    ReadNumberField(m_editL1, m_szText, m_nL1KB);
    ReadNumberField(m_editL2, m_szText, m_nL2KB);

    if (!AcceptCacheInput(m_nL1KB, m_nL2KB))
        return;     // refused silently
    CDialog::OnOK();
}
