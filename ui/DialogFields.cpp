// The parameter dialogs' number fields over their edit controls.
#include "ui/DialogFields.h"

#include <string>

#include "platform/Wnd.h"
#include "ui/DialogNumber.h"

void OpenNumberField(CEdit& edit, UINT id, CWnd* pDialog, int value)
{
    edit.SubclassDlgItem(id, pDialog);
    edit.SetWindowText(std::to_string(value).c_str());
}

void ReadNumberField(const CEdit& edit, char* text, int& value)
{
    edit.GetWindowText(text, kDialogFieldBuffer);
    ReadDialogNumber(text, value);
}
