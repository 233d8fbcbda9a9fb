#include "ui/SystemTextFont.h"

#include "platform/DialogFont.h"

CSystemTextFont::CSystemTextFont(CDC& dc) : m_dc(dc), m_hPrevious(nullptr)
{
    HFONT hSystem = static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
    if (!hSystem || !AfxFontLacksCentralEuropeanLetters(hSystem))
        return;
    LOGFONTW logFont = {};
    if (!::GetObjectW(hSystem, sizeof logFont, &logFont))
        return;
    logFont.lfCharSet = EASTEUROPE_CHARSET;
    if (m_font.CreateFontIndirect(&logFont))
        m_hPrevious = m_dc.SelectObject(&m_font);
}

CSystemTextFont::~CSystemTextFont()
{
    // The font goes back out of the context before m_font deletes it.
    if (m_hPrevious)
        m_dc.SelectObject(m_hPrevious);
}
