// Formatting into the fixed 100-byte text buffers of the result table and the view.
#pragma once
#include <cstdarg>
#include <cstdio>

// sprintf into a 100-byte buffer, cut (and still zero-terminated) should a text ever not fit.
inline void FormatText(char (&buffer)[100], const char* format, ...)
    __attribute__((format(printf, 2, 3)));

inline void FormatText(char (&buffer)[100], const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
}
