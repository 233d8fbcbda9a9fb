// Hungarian letters in dialogs: a dialog font that lacks ő and ű (the bitmap "MS Sans
// Serif" under a Western code page) is replaced for the dialog's controls.
#pragma once

#include <windows.h>

// When the dialog's font lacks those letters, gives every control of the dialog the same
// face and size with the Central European character set, and returns that font: the caller
// deletes it once the dialog is destroyed. Otherwise changes nothing and returns null.
HFONT AfxGiveDialogCentralEuropeanFont(HWND hDlg);
