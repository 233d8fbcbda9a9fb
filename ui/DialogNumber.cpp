// The parameter dialogs' number reading.
#include "ui/DialogNumber.h"

#include <cstdint>

#include "engine/program/Int32Math.h"

namespace
{

// The white space that "%u" skips in the "C" locale.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool ReadDialogNumber(const char* text, int& value)
{
    if (text == nullptr)
        return false;
    const char* p = text;
    while (IsSpace(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
    {
        negative = *p == '-';
        ++p;
    }
    if (!IsDigit(*p))
        return false;

    // Saturating, as strtoul with a 32-bit unsigned long does; the digits are all consumed.
    uint32_t number = 0;
    bool overflow = false;
    for (; IsDigit(*p); ++p)
    {
        const uint64_t next = static_cast<uint64_t>(number) * 10u + static_cast<uint32_t>(*p - '0');
        if (next > 0xFFFFFFFFu)
            overflow = true;
        else
            number = static_cast<uint32_t>(next);
    }
    if (overflow)
        number = 0xFFFFFFFFu;
    if (negative)
        number = 0u - number;
    value = ToSigned(number);
    return true;
}
