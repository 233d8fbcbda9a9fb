// What the two parameter dialogs do alike with their number fields: bind and fill them at
// opening, read them back when OK is pressed.
#pragma once

#include "platform/Edit.h"

class CWnd;

// An edit control's text as OnOK reads it: at most 9 characters, the buffer size 10 with its
// terminating zero; what follows the ninth character is not read.
const int kDialogFieldBuffer = 10;

// Binds 'edit' to the dialog's control 'id' and shows 'value' in it as a decimal number.
void OpenNumberField(CEdit& edit, UINT id, CWnd* pDialog, int value);

// Reads the field's first nine characters into 'text' (at least kDialogFieldBuffer bytes),
// then the number in them into 'value' (ReadDialogNumber): a text without one leaves 'value'
// as it was.
void ReadNumberField(const CEdit& edit, char* text, int& value);
