// Fuzz target: the page of report --html over one or two reports of any kind, their numbers
// changed to anything finite after the reader's checks (see FuzzReports.h). The page is
// whole, holds nothing a report could have injected, and stays in proportion to them.
#include <cstdint>
#include <string>

#include "cli/report/HtmlPage.h"
#include "fuzz/FuzzReports.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    FuzzReports reports;
    if (!ReadFuzzReports(input, reports))
        return 0;
    const std::string page = HtmlPage(reports.reports, reports.names);
    FUZZ_CHECK(page.compare(0, 15, "<!DOCTYPE html>") == 0);
    FUZZ_CHECK(page.size() >= 16 && page.compare(page.size() - 16, 16, "</body>\n</html>\n") == 0);
    FUZZ_CHECK(page.find("<script") == std::string::npos);
    // Tables a few times the reports' size, charts a fixed few hundred parts each but for the
    // heat maps, whose squares (some 130 bytes) are one a figure of the matrices (two bytes at
    // the least, "1,"): some 63 times the report at most. A tick loop that ran on would pass
    // this by far.
    FUZZ_CHECK(page.size() < 96 * size + (1u << 20));
    return 0;
}
