// How a parameter dialog turns an edit control's text into a number, apart from its window.
#pragma once

// Reads one number as sscanf(text, "%u", ...) does in the Windows build and stores its bits
// in 'value': leading white space is skipped, then an optional '+' or '-' and a run of
// decimal digits are read as an unsigned 32-bit number; a '-' negates it modulo 2^32, so
// "-5" stores -5. A run beyond 4294967295 reads as 4294967295 (before the sign is applied).
// Whatever follows the digits is ignored. Without digits 'value' keeps what it held and the
// result is false. 'text' must be zero-terminated; nullptr counts as an empty text.
bool ReadDialogNumber(const char* text, int& value);
