// Device contexts, fonts and brushes: each owns its handle and releases it in its destructor.
// Nothing here is copyable; a GDI object is deleted only after it has been deselected.
#pragma once

#include <windows.h>

#include <cstdint>

class CWnd;

// ---- GDI objects --------------------------------------------------------------------------

class CGdiObject
{
public:
    CGdiObject() : m_hObject(nullptr) {}
    virtual ~CGdiObject() { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // Deletes the object now (it must not be selected anywhere); TRUE if there was one.
    BOOL DeleteObject();

protected:
    BOOL Attach(HGDIOBJ hObject);   // FALSE for a null handle

    HGDIOBJ m_hObject;
};

class CFont : public CGdiObject
{
public:
    // The font nearest to the description; FALSE if none could be made.
    BOOL CreateFontIndirect(const LOGFONTW* lpLogFont);
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class CBrush : public CGdiObject
{
public:
    // A solid brush of this colour; FALSE if it could not be made.
    BOOL CreateSolidBrush(COLORREF crColor);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

// How many GDI objects the wrappers made and have not yet seen gone, and how many device
// contexts they hold. Both come back to where they were once every wrapper has been
// destroyed; anything else is a leak (GetGuiResources counts the same on Windows, but answers
// 0 under Wine).
long AfxGdiObjectsHeld();
long AfxDeviceContextsHeld();

// ---- Device contexts ----------------------------------------------------------------------

class CDC
{
public:
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC;
    HDC GetSafeHdc() const { return m_hDC; }

    // Each Select... returns the object selected before, to be selected back.
    HGDIOBJ SelectStockObject(int nIndex);
    HFONT SelectObject(CFont* pFont);       // nothing happens (null returned) for an empty font
    HBRUSH SelectObject(CBrush* pBrush);    // likewise for an empty brush
    HGDIOBJ SelectObject(HGDIOBJ hObject);

    UINT SetTextAlign(UINT nFlags);         // returns the previous alignment
    // nCount characters of a Windows-1250 text, drawn through TextOutW.
    BOOL TextOut(int x, int y, const char* lpszString, int nCount);
    // The whole zero-terminated text.
    BOOL TextOut(int x, int y, const char* lpszString);
    // nCount UTF-16 characters, for letters that code page 1250 cannot hold.
    BOOL TextOut(int x, int y, const wchar_t* lpszString, int nCount);
    // The size nCount UTF-16 characters take in the selected font.
    SIZE GetTextExtent(const wchar_t* lpszString, int nCount) const;
    BOOL FillRect(const RECT* lpRect, HBRUSH hBrush);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect);

protected:
    CDC() : m_hDC(nullptr) {}
    virtual ~CDC() {}
};

// The client area of a window (GetDC/ReleaseDC). Throws CResourceException when Windows
// gives no context; nothing is then held.
class CClientDC : public CDC
{
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

// The painting context of WM_PAINT (BeginPaint/EndPaint): its region is valid afterwards.
// Throws CResourceException when Windows gives no context; the window procedure then
// validates the window itself.
class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd;
};

// A memory context drawing into a 32-bit top-down DIB section of its own, whose cx * cy
// pixels (blue in the low byte, rows from the top) can be read directly once GdiFlush has run.
// Never throws: the callers decide what a missing surface means, so check Ready(). The
// bitmap counts as a GDI object held, the context as a device context held.
class CDibSectionDC : public CDC
{
public:
    CDibSectionDC(int cx, int cy);
    ~CDibSectionDC() override;

    bool Ready() const { return m_hPrevious != nullptr && m_pBits != nullptr; }
    const uint32_t* Bits() const { return static_cast<const uint32_t*>(m_pBits); }
    uint32_t* Bits() { return static_cast<uint32_t*>(m_pBits); }

private:
    HBITMAP m_hBitmap;
    HGDIOBJ m_hPrevious;    // the context's own bitmap, selected back before ours is deleted
    void* m_pBits;
};

// Selects an object for the lifetime of this selector and puts the previous one back
// before the object is deleted: declare the selector after the object it selects.
//
//     CBrush brush;
//     brush.CreateSolidBrush(RGB(0, 255, 0));
//     CGdiSelection useBrush(dc, brush);      // nothing selected if the brush is empty
class CGdiSelection
{
public:
    CGdiSelection(CDC& dc, CGdiObject& object);
    // An object the selection does not own: a stock object, or a window's own font.
    CGdiSelection(CDC& dc, HGDIOBJ hObject);
    ~CGdiSelection();
    CGdiSelection(const CGdiSelection&) = delete;
    CGdiSelection& operator=(const CGdiSelection&) = delete;

    bool IsSelected() const { return m_hPrevious != nullptr; }

private:
    CDC& m_dc;
    HGDIOBJ m_hPrevious;
};
