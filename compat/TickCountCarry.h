// GetTickCount's 32-bit millisecond count carried on into 64 bits.
#pragma once
#include <cstdint>

// The 64-bit count once the 32-bit counter reads `now`, given the 64-bit count read before:
// the low half is `now`, the high half goes up by one when the counter wrapped in between
// (it wraps every 49.7 days; a wrap is seen as long as the count is read once in that time).
constexpr uint64_t CarryTickCount(uint64_t previous, uint32_t now)
{
    const uint64_t high = previous & 0xFFFFFFFF00000000u;
    const bool wrapped = now < static_cast<uint32_t>(previous);
    return (wrapped ? high + 0x100000000u : high) | now;
}
