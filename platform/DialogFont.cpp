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

HFONT AfxGiveDialogCentralEuropeanFont(HWND hDlg)
{
    HFONT hFont = reinterpret_cast<HFONT>(::SendMessageW(hDlg, WM_GETFONT, 0, 0));
    LOGFONTW logFont = {};
    if (!AfxCentralEuropeanVariant(hFont, logFont))
        return nullptr;
    HFONT hCentralEuropean = ::CreateFontIndirectW(&logFont);
    if (hCentralEuropean == nullptr)
        return nullptr;
    // Only the controls: the dialog itself keeps (and at its end deletes) its own font.
    ::EnumChildWindows(hDlg, &SetControlFont, reinterpret_cast<LPARAM>(hCentralEuropean));
    return hCentralEuropean;
}
