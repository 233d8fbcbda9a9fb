// Fuzz target: a group made of one or two reports (A, B, A; see FuzzReports.h), as compare and
// report --html show it, with a gate either way: whatever the figures, the group's text, CSV,
// JSON and JUnit are whole, the JSON reads back, and the page is whole, in proportion to the
// reports, and holds no script but the table's sort.
#include <cstdint>
#include <string>
#include <vector>

#include "cli/compare/CompareReports.h"
#include "cli/compare/GroupFormats.h"
#include "cli/compare/GroupGate.h"
#include "cli/compare/JunitReport.h"
#include "cli/report/HtmlPage.h"
#include "fuzz/FuzzReports.h"

namespace {

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    FuzzReports reports;
    if (!ReadFuzzReports(input, reports))
        return 0;
    const std::vector<ReportValue> group = {reports.reports.front(), reports.reports.back(), reports.reports.front()};
    const std::vector<std::string> names = {"A", "B", "C"};

    GroupedReports grouped;
    std::string error;
    const bool comparable = GroupReports(group, names, grouped, error);
    const std::string page = HtmlPage(group, names);
    FUZZ_CHECK(page.compare(0, 15, "<!DOCTYPE html>") == 0);
    FUZZ_CHECK(page.size() >= 16 && page.compare(page.size() - 16, 16, "</body>\n</html>\n") == 0);
    FUZZ_CHECK(Count(page, "<script") == (comparable ? 1u : 0u));
    FUZZ_CHECK(page.size() < 3 * (64 * size + (1u << 20)));
    if (!comparable)
        return 0;

    GroupResult result = CompareGroup(grouped, names, names);
    RegressionGate gate;
    gate.failBelow = 0.9;
    gate.failAbove = 1.1;
    if (GroupGateCanJudge(result))
        AddGroupGate(result, gate);
    FUZZ_CHECK(result.gateFailures.size() <= names.size());
    for (CliFormat format : {CliFormat::Text, CliFormat::Csv, CliFormat::Json})
        FUZZ_CHECK(!RenderGroup(result, format).empty());
    ReportValue json;
    FUZZ_CHECK(ReadJson(RenderGroup(result, CliFormat::Json), json, error));
    const std::string junit = GroupJunitXml(result, gate);
    FUZZ_CHECK(junit.compare(0, 5, "<?xml") == 0);
    FUZZ_CHECK(junit.size() >= 14 && junit.compare(junit.size() - 14, 14, "</testsuites>\n") == 0);
    return 0;
}
