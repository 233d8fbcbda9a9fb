// The window contexts as Windows hands them out. Nothing else may go into this file: a test
// program that links its own AfxGetClientContext and AfxBeginPaintContext must not need it.
#include "platform/WindowContexts.h"

HDC AfxGetClientContext(HWND hWnd)
{
    return ::GetDC(hWnd);
}

HDC AfxBeginPaintContext(HWND hWnd, PAINTSTRUCT* pPaint)
{
    return ::BeginPaint(hWnd, pPaint);
}
