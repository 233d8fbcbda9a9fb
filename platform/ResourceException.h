// The resource failure: raised when a device context cannot be had, caught and answered by
// the window procedure, never passed on into Windows.
#pragma once

#include <windows.h>

// Base of the layer's exceptions.
class CException
{
public:
    virtual ~CException() {}
};

// Thrown by CClientDC and CPaintDC when no device context can be obtained.
class CResourceException : public CException
{
};

[[noreturn]] void AfxThrowResourceException();

// The text of the box shown when a resource failure ends a command.
extern const wchar_t kAfxResourceFailureText[];

// What the window procedure does with an exception that ended the handling of a message:
// WM_PAINT marks the window valid and shows nothing; WM_CREATE fails the creation (-1);
// any other message (a command above all) shows a box with a stop icon, the resource
// failure text and the application name as caption, and counts as handled (0).
LRESULT AfxProcessWndProcException(HWND hWnd, UINT nMessage);
