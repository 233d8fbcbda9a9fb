// CAboutBox: the "About Tarvolen" box.
#pragma once

#include "platform/Dialog.h"

class CAboutBox : public CDialog
{
public:
    CAboutBox();
    ~CAboutBox() override;

protected:
    DECLARE_MESSAGE_MAP()
    void DoDataExchange(CDataExchange* pDX) override;
};
