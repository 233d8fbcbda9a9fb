// The About box: its template and an empty exchange.
#include "ui/AboutBox.h"

#include "platform/MessageMap.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CAboutBox, CDialog)
END_MESSAGE_MAP()

CAboutBox::CAboutBox() : CDialog(IDD_ABOUT, nullptr) {}

CAboutBox::~CAboutBox() {}

void CAboutBox::DoDataExchange(CDataExchange* /*pDX*/) {}
