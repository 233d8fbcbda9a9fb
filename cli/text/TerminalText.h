// Text from a report, a file name or an argument, made safe for a terminal.
#pragma once

#include <string>

// The text as one visible line: control characters (C0, DEL, C1), line and paragraph
// separators and the bidirectional overrides shown as escapes ("\n", "\t", "\x1b", "\u0085",
// "\u202e"), and every byte that is not part of well-formed UTF-8 as "\xff". Printable UTF-8
// (ő, ű, CJK) and backslashes stay as they are, so a Windows path reads as itself and the
// function changes nothing it has already made safe.
std::string TerminalText(const std::string& text);
