// CEdit: an edit control of a dialog, bound with SubclassDlgItem to set and read its text.
#pragma once

#include "platform/Wnd.h"

class CEdit : public CWnd
{
};
