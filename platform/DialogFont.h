// Hungarian letters in dialogs: a dialog font that lacks ő and ű (the bitmap "MS Sans
// Serif" under a Western code page) is replaced for the dialog's controls.
#pragma once

#include <windows.h>

#include "platform/Gdi.h"

// When the dialog's font lacks those letters, makes 'font' the same face and size with the
// Central European character set and gives it to every control of the dialog; 'font' must
// then live until the dialog is destroyed. Otherwise changes nothing and returns false.
bool AfxGiveDialogCentralEuropeanFont(HWND hDlg, CFont& font);
