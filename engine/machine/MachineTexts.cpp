// Parsing of the system's text files and the UTC time text.
#include "engine/machine/MachineTexts.h"

#include <set>
#include <sstream>
#include <utility>

#include "engine/machine/DecimalText.h"

namespace {

// Turns raw system texts, CPUID words and a count of seconds into plain values, without reading
// files or the clock itself. The line-based parsers share SplitLine and Trimmed, and the list
// parser reads its numbers through ParseWhole. Text that does not have the expected form gives an
// empty optional instead of a partial value, so callers can tell unknown from zero.
std::string Trimmed(const std::string& text)
{
    const char* blank = " \t\r\n";
    const size_t first = text.find_first_not_of(blank);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

// "key<tabs> : value" of /proc/cpuinfo, or "KEY=value" of os-release.
bool SplitLine(const std::string& line, char separator, std::string& key, std::string& value)
{
    // Splits at the first separator only, so a value may contain further ones.
    const size_t at = line.find(separator);
    if (at == std::string::npos)
        return false;
    key = Trimmed(line.substr(0, at));
    value = Trimmed(line.substr(at + 1));
    return true;
}

bool ParseWhole(const std::string& text, long& number)
{
    // Nine digits at most: 999,999,999 fits a 32-bit long, which Windows has.
    return ReadDecimal(text, 9, number);
}

// Zeros in front up to the width: 7 with width 2 is "07".
std::string Padded(int64_t number, size_t width)
{
    std::string digits = std::to_string(number);
    return std::string(digits.size() < width ? width - digits.size() : 0, '0') + digits;
}

}  // namespace

CpuinfoFacts ParseCpuinfo(const std::string& text)
{
    CpuinfoFacts facts;
    std::istringstream lines(text);
    std::string line, key, value;
    int processors = 0;
    // The current entry's ids; an entry ends at its blank line or at the next "processor".
    std::string physicalId, coreId;
    // One entry without both ids makes the count of cores unreliable, so physicalCores then stays
    // empty while the logical count is still given.
    bool everyEntryHasIds = true;
    std::set<std::pair<std::string, std::string>> cores;
    auto endEntry = [&] {
        if (processors == 0)
            return;
        if (physicalId.empty() || coreId.empty())
            everyEntryHasIds = false;
        else
            cores.insert({physicalId, coreId});
        physicalId.clear();
        coreId.clear();
    };
    while (std::getline(lines, line)) {
        if (!SplitLine(line, ':', key, value))
            continue;
        if (key == "processor") {
            // Closes the previous entry before counting the new one; at the first "processor" line
            // the count is still 0 and there is nothing to close.
            endEntry();
            ++processors;
        } else if (key == "model name" && !facts.modelName && !value.empty()) {
            facts.modelName = value;
        } else if (key == "microcode" && !facts.microcode && !value.empty()) {
            facts.microcode = value;
        } else if (key == "physical id") {
            physicalId = value;
        } else if (key == "core id") {
            coreId = value;
        }
    }
    // No "processor" line follows the last entry, so its ids are recorded here.
    endEntry();
    if (processors > 0)
        facts.logicalProcessors = processors;
    if (processors > 0 && everyEntryHasIds)
        facts.physicalCores = static_cast<int>(cores.size());
    return facts;
}

std::optional<std::string> ParseThpModeWord(const std::string& text)
{
    const size_t open = text.find('[');
    const size_t close = text.find(']');
    // Exactly one non-empty bracketed word is accepted. In "always [madvise] never" the brackets
    // stand at 7 and 15, which gives the seven letters from 8 on.
    if (open == std::string::npos || close == std::string::npos || close <= open + 1 ||
        text.find('[', open + 1) != std::string::npos || text.find(']', close + 1) != std::string::npos)
        return std::nullopt;
    const std::string word = text.substr(open + 1, close - open - 1);
    if (word.find_first_of(" \t\r\n") != std::string::npos)
        return std::nullopt;
    return word;
}

std::optional<std::string> ParseGovernor(const std::string& text)
{
    const std::string word = Trimmed(text);
    if (word.empty() || word.find_first_of(" \t\r\n") != std::string::npos)
        return std::nullopt;
    return word;
}

std::optional<std::string> ParseOsReleaseName(const std::string& text)
{
    std::istringstream lines(text);
    std::string line, key, value;
    std::optional<std::string> pretty, name;
    while (std::getline(lines, line)) {
        if (!SplitLine(line, '=', key, value))
            continue;
        // A value may be quoted with double or single quotes; inside double quotes a
        // backslash escapes the next character.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            const bool escapes = value.front() == '"';
            std::string plain;
            for (size_t i = 1; i + 1 < value.size(); ++i) {
                // The last character before the closing quote has nothing left to escape, so a
                // backslash there is kept as it is.
                if (escapes && value[i] == '\\' && i + 2 < value.size())
                    ++i;
                plain += value[i];
            }
            value = plain;
        }
        // An empty value is passed over, so an empty PRETTY_NAME does not hide NAME.
        if (value.empty())
            continue;
        if (key == "PRETTY_NAME")
            pretty = value;
        else if (key == "NAME")
            name = value;
    }
    return pretty ? pretty : name;
}

// "0-3,8" counts 4 + 1 = 5. Numbers are not checked for overlap: "0-3,2" also gives 5.
std::optional<int> CountListedNumbers(const std::string& text)
{
    const std::string list = Trimmed(text);
    if (list.empty())
        return std::nullopt;
    std::istringstream parts(list);
    std::string part;
    long count = 0;
    while (std::getline(parts, part, ',')) {
        const size_t dash = part.find('-');
        long first = 0, last = 0;
        if (dash == std::string::npos) {
            if (!ParseWhole(part, first))
                return std::nullopt;
            last = first;
        } else if (!ParseWhole(part.substr(0, dash), first) ||
                   !ParseWhole(part.substr(dash + 1), last) || last < first) {
            return std::nullopt;
        }
        count += last - first + 1;
        // Tested after each part, which keeps the sum in range: at most 1,000,000 from before plus
        // 1,000,000,000 from one range still fits a 32-bit long.
        if (count > 1000000)
            return std::nullopt;
    }
    // getline yields no empty last part after a trailing comma, so "0-3," would otherwise pass as
    // 4. An empty part in the middle already fails in ParseWhole.
    if (list.back() == ',')
        return std::nullopt;
    return static_cast<int>(count);
}

std::string FormatUtc(int64_t secondsSinceEpoch)
{
    // Days to a civil date in the proleptic Gregorian calendar, by 400-year eras.
    int64_t days = secondsSinceEpoch / 86400;
    int64_t seconds = secondsSinceEpoch % 86400;
    // Division rounds towards zero, so times before 1970 leave a negative rest. Second -1 becomes
    // day -1 with 86399 seconds, that is 1969-12-31T23:59:59Z.
    if (seconds < 0) {
        seconds += 86400;
        --days;
    }
    // Years are counted from 1 March, which puts the leap day at the end of the year, where it
    // shifts no later month.
    days += 719468;  // from 1970-01-01 to 0000-03-01
    // An era is 400 years or 146097 days; the subtraction makes the division round down for
    // negative days. Day 719468 (1970-01-01) lies in era 4, as day 135080 of it.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days passed so far before dividing by 365. Day 135080 gives (135080 - 92
    // + 3 - 0) / 365 = 369.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0. Day 306 of the year gives (1530 + 2) / 153 = 10, which is
    // January, and the next line gives day 1.
    const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    // January and February belong to the civil year after the one that began in March: 369 + 1600
    // + 1 = 1970.
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return Padded(year, 4) + "-" + Padded(month, 2) + "-" + Padded(day, 2) + "T" +
           Padded(seconds / 3600, 2) + ":" + Padded(seconds / 60 % 60, 2) + ":" +
           Padded(seconds % 60, 2) + "Z";
}

std::optional<std::string> CpuidText(uint32_t first, uint32_t second, uint32_t third)
{
    std::string text;
    for (uint32_t word : {first, second, third})
        for (int byte = 0; byte < 4; ++byte)
            text += static_cast<char>((word >> (8 * byte)) & 0xFF);
    text = text.substr(0, text.find('\0'));
    for (char c : text)
        if (c < 0x20 || c > 0x7E)
            return std::nullopt;
    // For a text of spaces alone the search gives npos, and npos + 1 wraps to 0, which leaves the
    // text empty for the test below.
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    if (text.empty())
        return std::nullopt;
    return text;
}
