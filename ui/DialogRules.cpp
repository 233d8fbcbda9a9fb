// The parameter dialogs' number reading and acceptance rules.
#include "ui/DialogRules.h"

#include <cstdint>

#include "ui/Int32Math.h"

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

bool AcceptSweepInput(int start, int end, int step)
{
    // The sweep measures sizes start, start + step, ... end: none of them may be negative.
    if (start < 0 || step <= 0)
        return false;
    if (end <= start)
        return false;
    // Both are non-negative now, so neither the difference nor the remainder can overflow.
    const int span = end - start;
    if (span % step != 0)
        return false;
    // span / step + 1 sizes, compared without the + 1: it overflows for 0 .. INT_MAX step 1.
    if (span / step >= kSweepMaxSizes)
        return false;
    // The largest size is the end: no block of 2048 MB or more is ever asked for.
    return end < kSweepSizeLimitMB;
}

bool AcceptCacheInput(int l1, int l2)
{
    return l1 > 0 && l2 > 0 && l1 < l2 && l1 < kCacheL1LimitKB && l2 < kCacheL2LimitKB;
}
