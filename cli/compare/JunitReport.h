// compare's gate as JUnit XML, the form CI systems read test results in.
#pragma once

#include <string>

#include "cli/compare/CompareReports.h"
#include "cli/compare/GroupFormats.h"
#include "engine/statistics/RegressionGate.h"

// One side of a comparison as the suite's properties name it.
struct JunitReportSide
{
    std::string file;
    std::string processor;  // the report's processor model, "" when it records none
};

// <testsuites> holding one <testsuite> named "tarvolen.TEST" with the two reports' files,
// processors and the gate's thresholds as properties, and one <testcase> per judged figure:
// classname "tarvolen.TEST", name "MEASUREMENT/FIGURE" (stable across runs, so CI can track
// it), no time (the figure was not measured by the case). A figure the gate fails holds a
// <failure> with its speed, interval and threshold; one with no interval is <skipped> with
// the reason. Every string goes through XmlText.
std::string JunitXml(const Comparison& comparison, const RegressionGate& gate,
                     const JunitReportSide& a, const JunitReportSide& b);

// A group's gate: the same suite with the group's size and the thresholds as properties, and
// one <testcase> per report and judged figure, named "FILE/MEASUREMENT/FIGURE". A report the
// gate fails in a figure holds a <failure> with its speed against the group's median and the
// threshold; a figure without a ratio (missing, or a median of 0) is <skipped>.
std::string GroupJunitXml(const GroupResult& group, const RegressionGate& gate);
