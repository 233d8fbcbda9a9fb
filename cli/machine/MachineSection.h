// The machine a report's figures come from, as every report writes it: the "machine" object
// of JSON reports and the lines at the head of text reports.
#pragma once

#include <string>
#include <vector>

#include "engine/machine/MachineDescription.h"
#include "engine/machine/ProcessorInfo.h"
#include "report/ReportValue.h"

// The "machine" object: every field of the description (null where it could not be read)
// and the cache sizes the processor reports.
ReportValue MachineSection(const MachineDescription& machine,
                           const std::vector<CacheLevelInfo>& caches);

// The same lines for people, for the head of a text report; each ends with '\n'.
std::string MachineText(const MachineDescription& machine,
                        const std::vector<CacheLevelInfo>& caches);

// Both for this run's machine (cli/machine/RunStart.h): what a command's report adds.
ReportValue ThisMachineSection();
std::string ThisMachineText();

// A command's report with this run's machine in front: the object as the JSON report's first
// member, the lines (and a blank one) above the text report.
ReportValue WithThisMachine(const ReportValue& report);
std::string WithThisMachineText(const std::string& report);
