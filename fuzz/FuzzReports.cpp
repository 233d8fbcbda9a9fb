// The changes are read first, so that a mutated header still leaves real reports behind it.
#include "fuzz/FuzzReports.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "cli/compare/FigureRange.h"

namespace {

// One edit to a parsed report, held back until every report has passed its checks.
struct Change
{
    size_t index;
    double number;
};

// Walks depth first, a value before its children. The pointers lead into the tree itself, so they
// hold only while no vector in it grows.
void Numbers(ReportValue& value, std::vector<ReportValue*>& out)
{
    if (value.kind == ReportValue::Kind::Number)
        out.push_back(&value);
    for (ReportValue& item : value.items)
        Numbers(item, out);
    for (auto& member : value.members)
        Numbers(member.second, out);
}

// The range check runs only on text that parsed; whichever step refuses must leave a one-line
// reason in error.
bool ReadOne(const std::string& text, const std::string& name, ReportValue& report)
{
    std::string error;
    if (ReadJson(text, report, error) && CheckLoadedReport(report, name, error))
        return true;
    FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos);
    return false;
}

}  // namespace

bool ReadFuzzReports(FuzzInput& input, FuzzReports& out)
{
    std::vector<Change> changes(input.Byte() % 8);
    for (Change& change : changes) {
        const size_t low = input.Byte();  // two statements: the bytes in one order everywhere
        // Low byte first: bytes 2 and 1 give 258, which among 100 numbers picks number 58.
        change.index = low | static_cast<size_t>(input.Byte()) << 8;
        uint64_t bits = 0;
        input.Bytes(&bits, sizeof bits);
        std::memcpy(&change.number, &bits, sizeof change.number);
    }
    const size_t left = input.Remaining();
    const std::string first = input.Until('\0');
    // Until drops the delimiter it consumes: 5 characters from 6 bytes left mean a zero byte was
    // met, 5 from 5 mean the end.
    const bool two = first.size() < left;  // a zero byte ended the first report
    const std::string second = input.Until('\0');

    out = FuzzReports();
    out.reports.emplace_back();
    out.names.push_back("A");
    if (!ReadOne(first, "A", out.reports[0]))
        return false;
    if (two) {
        out.reports.emplace_back();
        out.names.push_back("B");
        if (!ReadOne(second, "B", out.reports[1]))
            return false;
    }

    // Collected only now, since adding the second report may move the first.
    std::vector<ReportValue*> numbers;
    for (ReportValue& report : out.reports)
        Numbers(report, numbers);
    // The empty test also guards the modulo against zero. When two changes pick the same number,
    // the later one stands.
    for (const Change& change : changes)
        if (!numbers.empty() && std::isfinite(change.number))
            numbers[change.index % numbers.size()]->number = change.number;
    return true;
}
