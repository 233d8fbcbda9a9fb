// Fonts that draw ő and ű: whether a font has them, and its Central European variant where
// it lacks them (the bitmap "MS Sans Serif" and "System" under a Western code page). The
// dialogs' controls and the view's text font are made with them.
#pragma once

#include <windows.h>

// Makes the Central European variants of the bitmap faces (System, MS Sans Serif) available
// to this process, so that asking for them with EASTEUROPE_CHARSET finds the real letters.
// Once per process; nothing happens where the font files are missing.
void AfxLoadCentralEuropeanBitmapFonts();

// True when the font really draws ő and ű, not the Western õ and û that share their byte
// values (Wine may hand out a Western face for a Central European request and report the
// requested character set all the same).
bool AfxFontDrawsCentralEuropeanLetters(HFONT hFont);

// True when the font has no glyph for one of ő, ű, Ő, Ű.
bool AfxFontLacksCentralEuropeanLetters(HFONT hFont);

// The Central European variant of a font that lacks ő or ű: loads the bitmap faces, then
// gives the font's own description with EASTEUROPE_CHARSET in logFont. False, with logFont
// untouched, for a null font, a font that has the letters or one that cannot be described.
bool AfxCentralEuropeanVariant(HFONT hFont, LOGFONTW& logFont);
