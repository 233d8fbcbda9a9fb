// The font a fresh device context writes with, made able to show ő and ű.
#pragma once

#include "platform/Gdi.h"

// Progress lines, captions and axis labels are written in the device context's default
// font, the system font. Under a Western code page its face has no ő or ű; this selects the
// same face with the Central European character set for as long as the object lives, and
// changes nothing where the system font already has the letters. Which font that is gets
// decided once per process; each object only makes and selects it.
class CSystemTextFont
{
public:
    explicit CSystemTextFont(CDC& dc);
    CSystemTextFont(const CSystemTextFont&) = delete;
    CSystemTextFont& operator=(const CSystemTextFont&) = delete;

private:
    CFont m_font;               // empty where the context's own font stays
    CGdiSelection m_selection;  // after the font: it goes back out before the font is deleted
};
