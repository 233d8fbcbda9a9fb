// Reading a saved report back into the result record it was written from.
#pragma once

#include <string>

#include "report/JsonReader.h"
#include "report/ResultRecord.h"

// The newest report format this reader understands, the one this program writes; a report
// without "format_version" is of version 1.
const int kReadableReportFormat = kReportFormatVersion;

// A report's "format_version", when it has one, is a whole number this reader reads. False,
// with 'error' one line naming the report by 'name' and the version it needs, otherwise.
bool CheckFormatVersion(const ReportValue& report, const std::string& name, std::string& error);

// Reads a report of format 2 or later that tarvolen-cli wrote with --format json: test,
// format_version, parameters, runs, figures, warnings, machine and self_checks; every other
// member goes into 'detail' as it stands. Each figure's summary is made again from its runs,
// so a report cannot claim a median its runs do not give.
// False, with 'error' one line naming the report by 'name' and the first field at fault:
// not an object, no test, a format newer than this program reads (CheckFormatVersion's words), a figure without a name,
// with an unknown unit or direction, labels other than texts and whole numbers, runs other
// than numbers and null.
bool ReadResult(const ReportValue& report, const std::string& name, ResultRecord& record,
                std::string& error);
