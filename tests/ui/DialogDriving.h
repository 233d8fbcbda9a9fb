// Driving the real parameter dialogs in tests: open one modally, act on it from the WH_CBT
// hook while its loop runs, and read back what the user would see.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/Dialog.h"
#include "WindowTestSupport.h"

// A visible top-level window to own the dialogs of the tests. An open modal dialog keeps its
// owner disabled; ending the dialog enables the owner again at once.
inline CWnd& DialogOwner()
{
    static CWnd owner;
    if (owner.GetSafeHwnd() == nullptr)
    {
        owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 600, 400, nullptr, nullptr);
        PumpMessages();
    }
    return owner;
}

// True while a modal dialog of DialogOwner() is open.
inline bool DialogIsOpen()
{
    return !::IsWindowEnabled(DialogOwner().GetSafeHwnd());
}

// Opens the dialog (made with DialogOwner() as its parent) with DoModal and runs 'script' on
// it once it is ready; a dialog that the script leaves open is then cancelled, so that a wrong outcome cannot hang the test.
// 'dialogs' is set to the number of dialogs and boxes that appeared (a refusal must not
// show a message box).
inline INT_PTR RunDialog(CDialog& dialog, const std::function<void(HWND)>& script, int& dialogs)
{
    DialogDriver driver([&script](HWND hDlg) {
        script(hDlg);
        if (DialogIsOpen())
            ClickButton(hDlg, IDCANCEL);
    });
    INT_PTR result = dialog.DoModal();
    dialogs = driver.Count();
    return result;
}

// Types the texts into the fields and presses OK. True when the dialog is still open.
inline bool PressOkWith(HWND hDlg, std::initializer_list<std::pair<int, const wchar_t*>> fields)
{
    for (const auto& field : fields)
        SetItemText(hDlg, field.first, field.second);
    ClickButton(hDlg, IDOK);
    return DialogIsOpen();
}
