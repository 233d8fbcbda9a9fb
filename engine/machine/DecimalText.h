// Whole decimal numbers in the system's texts and the processor lists typed by the user.
#pragma once

#include <string>

// The whole text as digits only, at most 'maxDigits' of them (so that it cannot overflow);
// false otherwise.
inline bool ReadDecimal(const std::string& text, size_t maxDigits, long& number)
{
    if (text.empty() || text.size() > maxDigits)
        return false;
    number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
    }
    return true;
}
