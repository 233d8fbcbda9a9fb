// Choosing the text font once per process, and selecting it.
#include "ui/SystemTextFont.h"

#include <cwchar>

#include "platform/CentralEuropeanFont.h"

namespace {

// True when a font of this description really draws ő and ű (Wine may answer a Central
// European request with the Western face, which draws õ and û instead).
bool DrawsCentralEuropeanLetters(const LOGFONTW& logFont)
{
    CFont font;
    return font.CreateFontIndirect(&logFont) && AfxFontDrawsCentralEuropeanLetters(font);
}

struct TextFontChoice
{
    bool replaces;      // false: the context's own font stays
    LOGFONTW logFont;
};

TextFontChoice ChooseTextFont()
{
    TextFontChoice choice = {};
    HFONT hSystem = static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
    if (!AfxCentralEuropeanVariant(hSystem, choice.logFont))
        return choice;

    // The system face itself, in its Central European variant ...
    choice.replaces = DrawsCentralEuropeanLetters(choice.logFont);
    if (choice.replaces)
        return choice;
    // ... or, where there is none, a face of the same size that has the letters. Another
    // face is better than wrong letters; failing both, the system font stays.
    choice.logFont.lfWidth = 0;
    std::wcscpy(choice.logFont.lfFaceName, L"Tahoma");
    choice.replaces = DrawsCentralEuropeanLetters(choice.logFont);
    return choice;
}

// The chosen font, made into 'font'; left empty where the context's own font stays.
CFont& MakeTextFont(CFont& font)
{
    // Neither the system font nor the faces on offer change while the program runs, and
    // finding out draws glyphs into a bitmap: once is enough.
    static const TextFontChoice choice = ChooseTextFont();
    if (choice.replaces)
        font.CreateFontIndirect(&choice.logFont);
    return font;
}

}  // namespace

// Where the font cannot be made or selected, the context's current font writes.
CSystemTextFont::CSystemTextFont(CDC& dc) : m_font(), m_selection(dc, MakeTextFont(m_font))
{
}
