// What compare reads of a report's "machine" object: how two machines differ, and a short
// name for a report in a group, a legend or a page.
#pragma once

#include <string>
#include <vector>

#include "report/JsonReader.h"

// One line per fact that differs between the two reports' machines: the processor, the
// kernel, the hypervisor and the transparent-huge-page mode, e.g.
// "processor: \"X\" in a.json, \"Y\" in b.json". A report without a "machine" object, or a
// fact that neither holds, gives no line; one that only one report holds gives its value and
// "not recorded".
std::vector<std::string> MachineDifferences(const ReportValue& a, const ReportValue& b,
                                            const std::string& nameA, const std::string& nameB);

// The processor's model as the report records it; "" when it does not.
std::string ProcessorModelOf(const ReportValue& report);

// The file's name, and the processor's model in parentheses when the report records it.
std::string ReportLabel(const ReportValue& report, const std::string& file);

// The report's "machine" object; nullptr when it has none.
const ReportValue* MachineOf(const ReportValue& report);
