// A record's detail values, read leniently: what is not there reads as missing.
#include "cli/report/RecordParts.h"

#include <cmath>
#include <limits>

namespace parts {

namespace {

// Shared result for a missing member. It lives as long as the program, so Member can return a
// reference to it.
const ReportValue kNothing;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// The result refers into the object, which must outlive it. If a key occurs twice the first one
// counts. Calls can be chained, as a missing member has no members or items of its own to find.
const ReportValue& Member(const ReportValue& object, const char* key)
{
    for (const auto& member : object.members)
        if (member.first == key)
            return member.second;
    return kNothing;
}

double NumberOr(const ReportValue& value, double otherwise)
{
    // Whole numbers are stored apart from fractional ones, so both kinds must be tried. A double
    // holds wholes exactly up to 2^53; larger ones may be rounded.
    if (value.kind == ReportValue::Kind::Whole)
        return static_cast<double>(value.whole);
    return value.kind == ReportValue::Kind::Number ? value.number : otherwise;
}

double NumberOr(const ReportValue& object, const char* key, double otherwise)
{
    return NumberOr(Member(object, key), otherwise);
}

std::string TextOr(const ReportValue& object, const char* key, const std::string& otherwise)
{
    const ReportValue& value = Member(object, key);
    return value.kind == ReportValue::Kind::Text ? value.text : otherwise;
}

bool WholeIn(double value, double low, double high)
{
    // NaN fails these comparisons and so is refused without a test of its own. 8 passes, 8.5 does
    // not, as its floor is 8.
    return value >= low && value <= high && value == std::floor(value);
}

// Appends to numbers without clearing it, so callers pass an empty list. After false it may hold
// the items read before the bad one.
bool SmallWholes(const ReportValue& list, std::vector<int>& numbers)
{
    for (const ReportValue& item : list.items) {
        const double number = NumberOr(item, kNaN);
        // The bound of 1e9 keeps the cast within a 32-bit int.
        if (!WholeIn(number, 0, 1e9))
            return false;
        numbers.push_back(static_cast<int>(number));
    }
    return !numbers.empty();
}

bool SquareNumbers(const ReportValue& matrix, size_t side, std::vector<std::vector<double>>& numbers)
{
    if (matrix.kind != ReportValue::Kind::Array || matrix.items.size() != side)
        return false;
    // After a false from the loop below, numbers is already resized and partly filled, so callers
    // must not use it.
    numbers.assign(side, std::vector<double>(side, kNaN));
    for (size_t r = 0; r < side; ++r) {
        const ReportValue& row = matrix.items[r];
        if (row.kind != ReportValue::Kind::Array || row.items.size() != side)
            return false;
        for (size_t c = 0; c < side; ++c)
            numbers[r][c] = NumberOr(row.items[c], kNaN);
    }
    return true;
}

// More lenient than SquareNumbers: a wrong count of rows gives all false, and a short row leaves
// the rest of its flags false.
std::vector<std::vector<bool>> SquareFlags(const ReportValue& matrix, size_t side)
{
    std::vector<std::vector<bool>> flags(side, std::vector<bool>(side, false));
    if (matrix.kind == ReportValue::Kind::Array && matrix.items.size() == side)
        for (size_t r = 0; r < side; ++r)
            for (size_t c = 0; c < side && c < matrix.items[r].items.size(); ++c)
                flags[r][c] = matrix.items[r].items[c].kind == ReportValue::Kind::Bool &&
                              matrix.items[r].items[c].boolean;
    return flags;
}

}  // namespace parts
