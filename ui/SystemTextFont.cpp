#include "ui/SystemTextFont.h"

#include <cwchar>

#include "platform/DialogFont.h"

namespace {

// Creates the font and selects it, but only when it really draws ő and ű (Wine may answer a
// Central European request with the Western face, which draws õ and û instead).
bool SelectIfCentralEuropean(CDC& dc, CFont& font, const LOGFONTW& logFont, HGDIOBJ& hPrevious)
{
    if (!font.CreateFontIndirect(&logFont))
        return false;
    if (AfxFontDrawsCentralEuropeanLetters(font))
        hPrevious = dc.SelectObject(&font);
    if (hPrevious)
        return true;
    font.DeleteObject();
    return false;
}

}  // namespace

CSystemTextFont::CSystemTextFont(CDC& dc) : m_dc(dc), m_hPrevious(nullptr)
{
    AfxLoadCentralEuropeanBitmapFonts();
    HFONT hSystem = static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
    if (!hSystem || !AfxFontLacksCentralEuropeanLetters(hSystem))
        return;
    LOGFONTW logFont = {};
    if (!::GetObjectW(hSystem, sizeof logFont, &logFont))
        return;

    // The system face itself, in its Central European variant ...
    logFont.lfCharSet = EASTEUROPE_CHARSET;
    if (SelectIfCentralEuropean(m_dc, m_font, logFont, m_hPrevious))
        return;
    // ... or, where there is none, a face of the same size that has the letters. Another
    // face is better than wrong letters; failing both, the system font stays.
    logFont.lfWidth = 0;
    std::wcscpy(logFont.lfFaceName, L"Tahoma");
    SelectIfCentralEuropean(m_dc, m_font, logFont, m_hPrevious);
}

CSystemTextFont::~CSystemTextFont()
{
    // The font goes back out of the context before m_font deletes it.
    if (m_hPrevious)
        m_dc.SelectObject(m_hPrevious);
}
