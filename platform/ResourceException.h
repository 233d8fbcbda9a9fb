// The resource failure: raised when a device context cannot be had, caught and answered by
// the window procedure, never passed on into Windows; and what becomes of other exceptions.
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

// The start of the text shown when a fault of the program ends it (the exception's own text
// follows), and the exit code it ends with.
extern const wchar_t kAfxInternalErrorText[];
const int kAfxInternalErrorExitCode = 3;

// What the window procedure does with an exception that ended the handling of a message.
// Call it only from a catch block: it looks at the exception being handled.
//
// A resource failure (CResourceException) or memory that could not be had (std::bad_alloc):
// WM_PAINT marks the window valid and shows nothing; WM_CREATE fails the creation (-1); any
// other message (a command above all) shows a box with a stop icon, the resource failure
// text and the application name as caption, and counts as handled (0).
//
// Any other exception is a fault of the program: it writes the exception's text to standard
// error, shows it in a stop box and ends the process at once with kAfxInternalErrorExitCode.
LRESULT AfxProcessWndProcException(HWND hWnd, UINT nMessage);
