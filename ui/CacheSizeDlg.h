// CCacheSizeDlg: asks for the L1 data cache and L2 cache sizes (KB) of the cache test.
#pragma once

#include "platform/Dialog.h"
#include "platform/Edit.h"

class CCacheSizeDlg : public CDialog
{
public:
    explicit CCacheSizeDlg(CWnd* pParent = nullptr);
    ~CCacheSizeDlg() override;

    char m_szText[100];         // one edit control's text while OK reads it
    CEdit m_editL2;             // IDC_L2_KB
    CEdit m_editL1;             // IDC_L1_KB
    int m_nL2KB;                // 128 until an OK press reads another value
    int m_nL1KB;                // 16 until an OK press reads another value

protected:
    DECLARE_MESSAGE_MAP()
    void DoDataExchange(CDataExchange* pDX) override;
    // Called each time the dialog opens: the fields show "16" and "128"; the members keep
    // what the last OK press read.
    BOOL OnInitDialog() override;
    // Called on OK or Enter: reads both fields and closes only if the rule holds.
    void OnOK() override;
};
