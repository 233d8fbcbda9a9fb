// Names, machine facts and the start time for the metric views.
#include "report/MetricFields.h"

#include "report/ReportFields.h"

namespace {

// Prepares names, machine facts and the start time for the metric writers. Characters are tested
// against plain ASCII ranges, so neither the locale nor a byte of a multi-byte character can make
// a letter. A machine fact that cannot be found comes back as an empty string, which MachineLabels
// leaves out and UtcSeconds refuses. UtcSeconds checks the shape of the text, then the calendar
// ranges, and only then counts days.
bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads exactly 'width' digits of 'text' at 'at'.
bool Digits(const std::string& text, size_t at, size_t width, int& value)
{
    value = 0;
    for (size_t i = at; i < at + width; ++i) {
        // The bounds test must come before the character is read. Signs and spaces are refused
        // too, so the value is never negative.
        if (i >= text.size() || !IsDigit(text[i]))
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int64_t DaysSinceEpoch(int64_t year, int month, int day)
{
    // January and February count as the end of the previous year, which makes a leap day the last
    // day of its year.
    year -= month <= 2;
    // Subtracting 399 makes the division round down for negative years: year -1 falls in era -1,
    // not 0.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    // Days are counted from 1 March as 0: 1 April gives (153 * 1 + 2) / 5 = 31, 1 January 306.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days. For 1970-01-01 the year is 1969, era 4, day 135080 of
    // it: 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

int DaysInMonth(int year, int month)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month must be 1 to 12, as it indexes the table; UtcSeconds tests that first.
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::string MetricName(const std::string& text)
{
    if (text.empty())
        return "_";
    std::string name = text;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // Works byte by byte, so a two-byte character becomes "__". Different texts can end up as
        // the same name: "a-b" and "a.b" both give "a_b".
        if (!(IsAsciiLetter(c) || c == '_' || (i > 0 && IsDigit(c))))
            name[i] = '_';
    }
    return name;
}

std::string MachineFact(const ResultRecord& record, const char* member)
{
    if (record.machine.kind != ReportValue::Kind::Object)
        return "";
    for (const auto& entry : record.machine.members)
        if (entry.first == member)
            return entry.second.kind == ReportValue::Kind::Text ? entry.second.text : "";
    return "";
}

std::string StartedUtc(const ResultRecord& record)
{
    return MachineFact(record, field::kStartedUtc);
}

bool UtcSeconds(const std::string& iso, int64_t& seconds)
{
    int year, month, day, hour, minute, second;
    // The length is tested first, which keeps the fixed positions after it inside the text.
    if (iso.size() != 20 || iso[4] != '-' || iso[7] != '-' || iso[10] != 'T' || iso[13] != ':' ||
        iso[16] != ':' || iso[19] != 'Z' || !Digits(iso, 0, 4, year) ||
        !Digits(iso, 5, 2, month) || !Digits(iso, 8, 2, day) || !Digits(iso, 11, 2, hour) ||
        !Digits(iso, 14, 2, minute) || !Digits(iso, 17, 2, second))
        return false;
    // A leap second written as :60 is refused.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return false;
    seconds = DaysSinceEpoch(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return true;
}

std::vector<std::pair<std::string, std::string>> MachineLabels(const ResultRecord& record)
{
    const std::pair<const char*, const char*> kFacts[] = {
        {"version", field::kProgramVersion},
        {"cpu_model", field::kCpuModel},
        {"os", field::kOs},
        {"kernel", field::kKernel},
        {"host", "host_name"},
    };
    std::vector<std::pair<std::string, std::string>> labels;
    for (const auto& fact : kFacts) {
        const std::string value = MachineFact(record, fact.second);
        if (!value.empty())
            labels.push_back({fact.first, value});
    }
    return labels;
}
