// tarvolen-cli report FILE.json... --html FILE.html: the reports as one page.
#pragma once

#include <string>
#include <vector>

// Writes the page of the reports into htmlPath. An output that cannot be written, a file that
// cannot be read or is not a report: one line on standard error and kExitBadInput, nothing
// written. kExitIncomplete when writing the page failed midway.
int RunReportCommand(const std::vector<std::string>& files, const std::string& htmlPath);
