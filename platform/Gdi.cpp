// Device context wrappers, fonts and brushes.
#include "platform/Gdi.h"

#include <cstring>
#include <string>

#include "platform/ResourceException.h"
#include "platform/TextCodec.h"
#include "platform/WindowContexts.h"
#include "platform/Wnd.h"

// ---- Balance ------------------------------------------------------------------------------

namespace
{
// Wraps GDI handles in objects that release them on destruction, and counts what is still held.
// Fonts and brushes gain a handle through Attach and lose it through DeleteObject, while the
// context classes acquire theirs in the constructor. Both counters rise only once a handle exists
// and fall only when its release succeeded, so a remainder shows what was not given back.
// CGdiSelection restores the earlier object in time for the selected one to be deleted.
long g_objectsHeld = 0;
long g_contextsHeld = 0;
}

long AfxGdiObjectsHeld() { return g_objectsHeld; }
long AfxDeviceContextsHeld() { return g_contextsHeld; }

// ---- GDI objects --------------------------------------------------------------------------

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    // Counted as gone only when it really is: an object still selected somewhere may survive.
    if (::DeleteObject(m_hObject) && ::GetObjectType(m_hObject) == 0)
        --g_objectsHeld;
    // The handle is forgotten even if Windows kept the object, so a second call returns FALSE and
    // only the count still shows the survivor.
    m_hObject = nullptr;
    return TRUE;
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // The old object goes first, so one wrapper can be filled repeatedly. If the new handle is
    // null, the wrapper ends up empty rather than keeping its former object.
    DeleteObject();
    m_hObject = hObject;
    if (hObject != nullptr)
        ++g_objectsHeld;
    return hObject != nullptr;
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* lpLogFont)
{
    return Attach(::CreateFontIndirectW(lpLogFont));
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return Attach(::CreateSolidBrush(crColor));
}

// ---- CDC ----------------------------------------------------------------------------------

HGDIOBJ CDC::SelectStockObject(int nIndex)
{
    // Stock objects belong to the system, so they are neither counted nor deleted here.
    HGDIOBJ hObject = ::GetStockObject(nIndex);
    return hObject != nullptr ? ::SelectObject(m_hDC, hObject) : nullptr;
}

HFONT CDC::SelectObject(CFont* pFont)
{
    // The conditional has type HGDIOBJ, so this calls the raw handle overload and does not
    // recurse.
    return static_cast<HFONT>(SelectObject(pFont != nullptr ? pFont->GetSafeHandle() : nullptr));
}

HBRUSH CDC::SelectObject(CBrush* pBrush)
{
    return static_cast<HBRUSH>(SelectObject(pBrush != nullptr ? pBrush->GetSafeHandle() : nullptr));
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    // A null result tells CGdiSelection that nothing was selected and nothing has to be put back.
    return hObject != nullptr ? ::SelectObject(m_hDC, hObject) : nullptr;
}

UINT CDC::SetTextAlign(UINT nFlags)
{
    return ::SetTextAlign(m_hDC, nFlags);
}

BOOL CDC::TextOut(int x, int y, const char* lpszString, int nCount)
{
    // A null text or a count of zero or less never reaches the conversion; Windows is asked to
    // draw zero characters and its answer is returned.
    if (lpszString == nullptr || nCount <= 0)
        return ::TextOutW(m_hDC, x, y, L"", 0);
    std::wstring text = AfxWideFrom1250(lpszString, nCount);
    return ::TextOutW(m_hDC, x, y, text.c_str(), static_cast<int>(text.size()));
}

BOOL CDC::TextOut(int x, int y, const char* lpszString)
{
    int nCount = lpszString != nullptr ? static_cast<int>(std::strlen(lpszString)) : 0;
    return TextOut(x, y, lpszString, nCount);
}

BOOL CDC::TextOut(int x, int y, const wchar_t* lpszString, int nCount)
{
    return ::TextOutW(m_hDC, x, y, lpszString, nCount);
}

SIZE CDC::GetTextExtent(const wchar_t* lpszString, int nCount) const
{
    // Zeroed first, so a failed measurement yields 0 by 0.
    SIZE size = {};
    ::GetTextExtentPoint32W(m_hDC, lpszString, nCount, &size);
    return size;
}

BOOL CDC::FillRect(const RECT* lpRect, HBRUSH hBrush)
{
    return ::FillRect(m_hDC, lpRect, hBrush);
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    // The outline uses the pen and the inside the brush currently selected, so both must be chosen
    // before the call.
    return ::Rectangle(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Rectangle(LPCRECT lpRect)
{
    return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// ---- Window contexts ----------------------------------------------------------------------

CClientDC::CClientDC(CWnd* pWnd)
    : m_hWnd(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr)
{
    m_hDC = AfxGetClientContext(m_hWnd);
    // Throwing before the count rises keeps the balance right: the destructor does not run for an
    // object whose constructor threw.
    if (m_hDC == nullptr)
        AfxThrowResourceException();
    ++g_contextsHeld;
}

CClientDC::~CClientDC()
{
    if (::ReleaseDC(m_hWnd, m_hDC))
        --g_contextsHeld;
}

CPaintDC::CPaintDC(CWnd* pWnd)
    : m_ps(), m_hWnd(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr)
{
    m_hDC = AfxBeginPaintContext(m_hWnd, &m_ps);
    if (m_hDC == nullptr)
        AfxThrowResourceException();
    ++g_contextsHeld;
}

CPaintDC::~CPaintDC()
{
    // EndPaint needs the same window and the PAINTSTRUCT filled at the start, which is why both
    // are kept as members.
    if (::EndPaint(m_hWnd, &m_ps))
        --g_contextsHeld;
}

// ---- Memory context -----------------------------------------------------------------------

CDibSectionDC::CDibSectionDC(int cx, int cy)
    : m_hBitmap(nullptr), m_hPrevious(nullptr), m_pBits(nullptr)
{
    m_hDC = ::CreateCompatibleDC(nullptr);
    // The members are still null here, so Ready() reports false and the destructor skips each step
    // that has nothing to undo.
    if (m_hDC == nullptr)
        return;
    ++g_contextsHeld;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = cx;
    // Rows of 32-bit pixels need no padding, so pixel (x, y) is at Bits()[y * cx + x]: for cx =
    // 100, pixel (3, 2) is at index 203.
    info.bmiHeader.biHeight = -cy;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    m_hBitmap = ::CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, &m_pBits, nullptr, 0);
    if (m_hBitmap == nullptr)
        return;
    ++g_objectsHeld;
    m_hPrevious = ::SelectObject(m_hDC, m_hBitmap);
}

CDibSectionDC::~CDibSectionDC()
{
    // A bitmap cannot be deleted while selected, so the order is fixed: put the old one back,
    // delete ours, then delete the context.
    if (m_hPrevious != nullptr)
        ::SelectObject(m_hDC, m_hPrevious);
    // Counted as gone by the same rule as CGdiObject's.
    if (m_hBitmap != nullptr && ::DeleteObject(m_hBitmap) && ::GetObjectType(m_hBitmap) == 0)
        --g_objectsHeld;
    if (m_hDC != nullptr && ::DeleteDC(m_hDC))
        --g_contextsHeld;
}

// ---- CGdiSelection ------------------------------------------------------------------------

CGdiSelection::CGdiSelection(CDC& dc, CGdiObject& object)
    : m_dc(dc), m_hPrevious(dc.SelectObject(object.GetSafeHandle()))
{
}

CGdiSelection::CGdiSelection(CDC& dc, HGDIOBJ hObject)
    : m_dc(dc), m_hPrevious(dc.SelectObject(hObject))
{
}

CGdiSelection::~CGdiSelection()
{
    // The context must outlive this selector. Nested selectors on one context unwind in reverse
    // order, each restoring what it found.
    if (m_hPrevious != nullptr)
        m_dc.SelectObject(m_hPrevious);
}
