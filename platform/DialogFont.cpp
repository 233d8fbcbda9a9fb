// The Central European font for a dialog's controls.
#include "platform/DialogFont.h"

#include "platform/CentralEuropeanFont.h"

namespace
{
BOOL CALLBACK SetControlFont(HWND hControl, LPARAM lParam)
{
    ::SendMessageW(hControl, WM_SETFONT, static_cast<WPARAM>(lParam), TRUE);
    return TRUE;
}
}

bool AfxGiveDialogCentralEuropeanFont(HWND hDlg, CFont& font)
{
    HFONT hFont = reinterpret_cast<HFONT>(::SendMessageW(hDlg, WM_GETFONT, 0, 0));
    LOGFONTW logFont = {};
    if (!AfxCentralEuropeanVariant(hFont, logFont) || !font.CreateFontIndirect(&logFont))
        return false;
    // Only the controls: the dialog itself keeps (and at its end deletes) its own font.
    ::EnumChildWindows(hDlg, &SetControlFont, reinterpret_cast<LPARAM>(static_cast<HFONT>(font)));
    return true;
}
