// The kernel's huge-page texts, parsed without touching the system.
#include "engine/pages/SmapsParsing.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace {

// "7f12a4000000-7f12a4400000 rw-p ...": a mapping's header line, its range in [begin, end).
bool ParseRange(const std::string& line, uintptr_t& begin, uintptr_t& end)
{
    const size_t dash = line.find('-');
    const size_t space = line.find(' ');
    // At least one digit is needed on each side of the dash: in "7f00-8000 rw-p" the dash is at 4
    // and the space at 9, and a space at 5 would mean an empty end.
    if (dash == std::string::npos || space == std::string::npos || dash == 0 || space < dash + 2)
        return false;
    // Only hex digits may stand around the dash, which keeps a field line with a dash in it from
    // passing as a header.
    for (size_t i = 0; i < space; ++i) {
        if (i != dash && !std::isxdigit(static_cast<unsigned char>(line[i])))
            return false;
    }
    begin = static_cast<uintptr_t>(std::strtoull(line.substr(0, dash).c_str(), nullptr, 16));
    end = static_cast<uintptr_t>(std::strtoull(line.substr(dash + 1, space - dash - 1).c_str(),
                                               nullptr, 16));
    return begin < end;
}

// "AnonHugePages:      2048 kB": the bytes of a field by that name, or false.
bool ParseField(const std::string& line, const char* name, uint64_t& bytes)
{
    // With the colon included, a longer field name that merely starts with this one does not
    // match.
    const std::string prefix = std::string(name) + ":";
    if (line.compare(0, prefix.size(), prefix) != 0)
        return false;
    std::istringstream rest(line.substr(prefix.size()));
    unsigned long long kb = 0;
    std::string unit;
    if (!(rest >> kb >> unit) || unit != "kB")
        return false;
    bytes = static_cast<uint64_t>(kb) * 1024;
    return true;
}

}  // namespace

// Walks the text once: a header line sets the overlap, and the field lines after it belong to that
// mapping until the next header.
SmapsHugePages ParseSmapsHugePages(const std::string& smaps, uintptr_t begin, uintptr_t end)
{
    SmapsHugePages result;
    std::istringstream lines(smaps);
    std::string line;
    uint64_t overlap = 0;  // of the current mapping with the range; 0: not one of ours
    while (std::getline(lines, line)) {
        uintptr_t from = 0;
        uintptr_t to = 0;
        if (ParseRange(line, from, to)) {
            // The intersection of two half-open ranges: a mapping [0x1000, 0x5000) and a block
            // [0x3000, 0x9000) overlap in 0x2000 bytes, while ranges that only touch give 0.
            const uintptr_t low = std::max(from, begin);
            const uintptr_t high = std::min(to, end);
            overlap = low < high ? high - low : 0;
            result.found = result.found || overlap > 0;
            continue;
        }
        uint64_t bytes = 0;
        if (overlap == 0)
            continue;
        if (ParseField(line, "AnonHugePages", bytes))
            result.transparentBytes += std::min(bytes, overlap);
        else if (ParseField(line, "Private_Hugetlb", bytes) || ParseField(line, "Shared_Hugetlb", bytes))
            result.reservedBytes += std::min(bytes, overlap);
    }
    return result;
}

ThpMode ParseThpMode(const std::string& text)
{
    const size_t open = text.find('[');
    const size_t close = text.find(']', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos)
        return ThpMode::Unknown;
    // In "always [madvise] never" the brackets are at 7 and 15, so 15 - 7 - 1 = 7 characters are
    // taken.
    const std::string word = text.substr(open + 1, close - open - 1);
    if (word == "always")
        return ThpMode::Always;
    if (word == "madvise")
        return ThpMode::Madvise;
    if (word == "never")
        return ThpMode::Never;
    return ThpMode::Unknown;
}

const char* ThpModeName(ThpMode mode)
{
    switch (mode) {
    case ThpMode::Always:
        return "always";
    case ThpMode::Madvise:
        return "madvise";
    case ThpMode::Never:
        return "never";
    case ThpMode::Unknown:
        break;
    }
    return "unknown";
}

long long ParseCounter(const std::string& text)
{
    size_t i = 0;
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // Tested before the multiplication: a value up to 2^50 times 10 plus a digit still fits in
        // a long long, so it cannot overflow.
        if (value > (1LL << 50))
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    // No leading digit: an empty text, a sign or a leading blank all give -1.
    if (i == 0)
        return -1;
    // The newline that ends a counter file is accepted, so "512\n" gives 512, but "512 kB" gives
    // -1.
    for (; i < text.size(); ++i) {
        if (!std::isspace(static_cast<unsigned char>(text[i])))
            return -1;
    }
    return value;
}
