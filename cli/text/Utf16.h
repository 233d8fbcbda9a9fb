// UTF-16 to and from the runner's UTF-8: Windows hands over its command line and takes its
// file names in UTF-16, while everything inside the runner is UTF-8.
#pragma once

#include <string>

// A lone surrogate (a high one not followed by a low one, or a low one alone) becomes U+FFFD,
// so what comes out is always well-formed UTF-8.
std::string Utf16ToUtf8(const std::u16string& text);

// Every byte that is not part of a well-formed UTF-8 sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(const std::string& text);
