// The span of several threads' intervals and the entry that sums them up.
#include "cli/threads/ThreadAggregate.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/Rate.h"

namespace {

std::string RateText(double rate)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", rate);
    return text;
}

// Replaces the first 'from' in 'text' that no digit precedes or follows and that 'suffix'
// (maybe after one space) follows; false when there is none.
bool ReplaceNumber(std::string& text, const std::string& from, const std::string& to,
                   const char* suffix)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
        const size_t after = at + from.size();
        if ((at > 0 && isDigit(text[at - 1])) || (after < text.size() && isDigit(text[after])))
            continue;
        const size_t rest = after < text.size() && text[after] == ' ' ? after + 1 : after;
        if (text.compare(rest, std::strlen(suffix), suffix) != 0)
            continue;
        text.replace(at, from.size(), to);
        return true;
    }
    return false;
}

// A field's text up to its terminating zero (or all 100 bytes when it has none).
std::string TextOf(const char (&field)[100])
{
    const void* end = std::memchr(field, '\0', sizeof field);
    return std::string(field, end ? static_cast<const char*>(end) - field : sizeof field);
}

void Store(char (&field)[100], const std::string& text)
{
    std::snprintf(field, sizeof field, "%s", text.c_str());
}

}  // namespace

TimedInterval SpanOf(const std::vector<ThreadInterval>& intervals)
{
    if (intervals.empty())
        return {0, 0};
    const ThreadInterval* first = &intervals[0];
    const ThreadInterval* last = &intervals[0];
    for (const ThreadInterval& interval : intervals) {
        if (interval.start.ns < first->start.ns)
            first = &interval;
        if (interval.end.ns > last->end.ns)
            last = &interval;
    }
    return {last->end.ms - first->start.ms, last->end.ns - first->start.ns};
}

CResultEntry AggregateEntry(const CResultEntry& own, uint32_t ownMs, double megabytes,
                            int threads, uint32_t spanMs, RateDigits digits)
{
    const double rate = ComputeRate(megabytes * threads, spanMs);
    CResultEntry entry;
    entry.m_fRate = static_cast<float>(rate);

    // The caption holds the time ("Idő: 3ms, ..." or "16 MB, 3 ms"), or no figure at all.
    std::string caption = TextOf(own.m_szCaption);
    ReplaceNumber(caption, std::to_string(ownMs), std::to_string(spanMs), "ms");
    Store(entry.m_szCaption, caption);

    std::string rateText = TextOf(own.m_szRate);
    if (digits == RateDigits::Stored)
        ReplaceNumber(rateText, RateText(static_cast<double>(own.m_fRate)),
                      RateText(static_cast<double>(entry.m_fRate)), "MB");
    else
        ReplaceNumber(rateText, RateText(ComputeRate(megabytes, ownMs)), RateText(rate), "MB");
    Store(entry.m_szRate, rateText);
    return entry;
}
