// Tarvolen's thin class layer over USER32, GDI32 and the common controls: one header for
// the whole layer. Texts on the C++ side are Windows-1250; windows are Unicode.
//
// What the layer saves, shown on a paint handler.
//
// Before (raw Win32):
//
//     case WM_PAINT: {
//         PAINTSTRUCT ps;
//         HDC hdc = BeginPaint(hWnd, &ps);
//         HFONT hFont = CreateFontIndirectW(&lf);
//         HGDIOBJ hOldFont = SelectObject(hdc, hFont);
//         wchar_t text[100];
//         int n = MultiByteToWideChar(1250, 0, "Memória", -1, text, 100) - 1;
//         TextOutW(hdc, x, 0, text, n);
//         SelectObject(hdc, hOldFont);     // forgotten, DeleteObject fails and the font leaks
//         DeleteObject(hFont);
//         EndPaint(hWnd, &ps);
//         return 0; }
//
// After (this layer):
//
//     BEGIN_MESSAGE_MAP(CBenchView, CWnd)
//         ON_WM_PAINT()                        // must be void OnPaint(), or it does not compile
//     END_MESSAGE_MAP()
//
//     void CBenchView::OnPaint()
//     {
//         CPaintDC dc(this);                   // EndPaint in the destructor
//         CFont font;
//         font.CreateFontIndirect(&lf);
//         CGdiSelection useFont(dc, font);     // the old font goes back before font is deleted
//         dc.TextOut(x, 0, "Memória");         // 1250 text, drawn with TextOutW
//     }
//
// When Windows has no device context to give, CPaintDC and CClientDC throw
// CResourceException; the window procedure catches it (see ResourceException.h).
#pragma once

#include "platform/CentralEuropeanFont.h"
#include "platform/CmdTarget.h"
#include "platform/Dialog.h"
#include "platform/DialogFont.h"
#include "platform/Edit.h"
#include "platform/FrameWnd.h"
#include "platform/Gdi.h"
#include "platform/MessageMap.h"
#include "platform/ResourceException.h"
#include "platform/ResourceStrings.h"
#include "platform/StatusBar.h"
#include "platform/TextCodec.h"
#include "platform/WindowContexts.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"
#include "platform/WndClass.h"
