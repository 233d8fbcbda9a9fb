// CVirtualMemoryDlg: asks for the start, end and step sizes (MB) of the virtual memory sweep.
#pragma once

#include "platform/Dialog.h"
#include "platform/Edit.h"

class CVirtualMemoryDlg : public CDialog
{
public:
    explicit CVirtualMemoryDlg(CWnd* pParent = nullptr);
    ~CVirtualMemoryDlg() override;

    char m_szText[100];         // one edit control's text while OK reads it
    CEdit m_editStep;           // IDC_STEP_MB
    CEdit m_editEnd;            // IDC_END_MB
    CEdit m_editStart;          // IDC_START_MB
    int m_nStepMB;
    int m_nEndMB;
    int m_nStartMB;

protected:
    DECLARE_MESSAGE_MAP()
    void DoDataExchange(CDataExchange* pDX) override;
    // Called each time the dialog opens: 16, 64 and 16 MB in the members and the fields.
    BOOL OnInitDialog() override;
    // Called on OK or Enter: reads the three fields and closes only if the rule holds.
    void OnOK() override;
};
