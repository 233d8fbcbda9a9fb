// The gate's verdicts as test cases.
#include "cli/compare/JunitReport.h"

#include <cmath>
#include <vector>

#include "cli/chart/SvgDocument.h"
#include "cli/compare/CompareGate.h"
#include "cli/compare/GroupGate.h"
#include "report/NumberText.h"

namespace {

// Writes the gate's verdicts as a JUnit document, for two reports or for a group. JunitXml and
// GroupJunitXml each reduce their judged figures to JunitCase values, and SuiteXml counts and
// writes these without knowing which kind they came from. The outcome of a case lies in which
// strings are filled: skipped, failureType, or neither for a pass, and no case fills both. The
// cases hold plain text, which is escaped only as it is written into the XML.
struct JunitCase
{
    std::string name;
    std::string failureType;  // "" when the case passes or is skipped
    std::string failureMessage;
    std::string failureLine;
    std::string skipped;      // why the gate could not judge it; "" when it could
};

std::string Attribute(const char* name, const std::string& value)
{
    // Only the value is escaped; the name is written as it stands. The leading space lets calls be
    // chained straight after an element's name.
    return std::string(" ") + name + "=\"" + XmlText(value) + "\"";
}

std::string Property(const std::string& name, const std::string& value)
{
    return "      <property" + Attribute("name", name) + Attribute("value", value) + "/>\n";
}

// A pass leaves all strings but the name empty, which CaseXml and SuiteXml read as a pass.
JunitCase CaseOf(const ComparedMeasurement& measurement, const ComparedFigure& figure,
                 const RegressionGate& gate)
{
    JunitCase testCase;
    testCase.name = measurement.name + "/" + figure.name;
    const MedianRatio speed = SpeedRatio(figure);
    const GateResult result = JudgeByGate(speed, gate);
    if (result == GateResult::NoInterval) {
        // The fallback text matters: with an empty reason the case would be counted and written as
        // passed.
        testCase.skipped = figure.interval.noInterval.empty() ? "no interval to judge"
                                                              : figure.interval.noInterval;
    } else if (result == GateResult::FailsBelow || result == GateResult::FailsAbove) {
        testCase.failureType = result == GateResult::FailsBelow ? "fail-below" : "fail-above";
        testCase.failureMessage = GateFailureText(speed, result, gate);
        // The line repeats the measurement and figure because it becomes the body of the failure
        // element, which is read apart from the case's name.
        testCase.failureLine =
            measurement.name + " " + figure.name + ": " + testCase.failureMessage;
    }
    return testCase;
}

std::string CaseXml(const std::string& classname, const JunitCase& testCase)
{
    // The start tag is left open here, so each return below must close it: with ">" before a child
    // element, or with "/>" for a pass.
    std::string out = "    <testcase" + Attribute("classname", classname) +
                      Attribute("name", testCase.name);
    if (!testCase.skipped.empty())
        return out + ">\n      <skipped" + Attribute("message", testCase.skipped) +
               "/>\n    </testcase>\n";
    if (!testCase.failureType.empty())
        return out + ">\n      <failure" + Attribute("message", testCase.failureMessage) +
               Attribute("type", testCase.failureType) + ">" + XmlText(testCase.failureLine) +
               "</failure>\n    </testcase>\n";
    return out + "/>\n";
}

// One report's figure in a group: its speed against the group's median beside the thresholds.
JunitCase GroupCaseOf(const GroupResult& group, const GroupFigure& figure, size_t report,
                      const RegressionGate& gate)
{
    JunitCase testCase;
    // Built from the file alone rather than the label, which keeps the processor out of the case's
    // name.
    testCase.name = group.files[report] + "/" + figure.measurement + "/" + figure.figure;
    const double speed = GroupSpeed(figure, report);
    // Must come before JudgeGroupSpeed, where NaN would pass and an infinite speed, from a latency
    // ratio of 0, would fail any failAbove.
    if (!std::isfinite(speed)) {
        testCase.skipped = "no ratio to the group's median (the figure is missing or the median is 0)";
        return testCase;
    }
    const GateResult result = JudgeGroupSpeed(speed, gate);
    if (result == GateResult::Pass)
        return testCase;
    // With Pass gone, JudgeGroupSpeed leaves two results, so not below means above, and the
    // threshold read below is one that is set. A speed of 0.7012 under a threshold of 0.95 reads
    // "speed 0.7012 of the group's median lies below 0.9500".
    const bool below = result == GateResult::FailsBelow;
    testCase.failureType = below ? "fail-below" : "fail-above";
    testCase.failureMessage = "speed " + FixedText(speed, 4, "-") + " of the group's median lies " +
                              (below ? "below " : "above ") +
                              GateThresholdText(below ? *gate.failBelow : *gate.failAbove);
    testCase.failureLine = group.files[report] + ": " + figure.measurement + " " + figure.figure + ": " +
                           testCase.failureMessage;
    return testCase;
}

// The document around the cases: the counts on both elements, the properties, the cases.
std::string SuiteXml(const std::string& classname, const std::vector<JunitCase>& cases,
                     const std::string& properties)
{
    int failures = 0, skipped = 0;
    for (const JunitCase& testCase : cases) {
        // Each test adds 0 or 1, so a case counts in at most one of the two totals and passes are
        // what remains of "tests".
        failures += !testCase.failureType.empty();
        skipped += !testCase.skipped.empty();
    }
    // One string serves both elements because the document holds a single suite, so their totals
    // agree. Errors stay at 0 since a case has no such outcome.
    const std::string counts = Attribute("tests", std::to_string(cases.size())) +
                               Attribute("failures", std::to_string(failures)) +
                               Attribute("errors", "0") +
                               Attribute("skipped", std::to_string(skipped));
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<testsuites" + Attribute("name", "tarvolen-cli compare") + counts + ">\n";
    out += "  <testsuite" + Attribute("name", classname) + counts + ">\n";
    // 'properties' is inserted unescaped, so it must already be XML, built by Property, which also
    // ends each line.
    out += "    <properties>\n" + properties + "    </properties>\n";
    for (const JunitCase& testCase : cases)
        out += CaseXml(classname, testCase);
    return out + "  </testsuite>\n</testsuites>\n";
}

std::string GateProperties(const RegressionGate& gate)
{
    std::string out;
    // A threshold that was not given gets no property at all, rather than an empty one.
    if (gate.failBelow)
        out += Property("fail_below", GateThresholdText(*gate.failBelow));
    if (gate.failAbove)
        out += Property("fail_above", GateThresholdText(*gate.failAbove));
    return out;
}

std::string SideProperties(const char* side, const JunitReportSide& report)
{
    return Property(std::string("report_") + side, report.file) +
           Property(std::string("processor_") + side,
                    report.processor.empty() ? "not recorded" : report.processor);
}

}  // namespace

std::string JunitXml(const Comparison& comparison, const RegressionGate& gate,
                     const JunitReportSide& a, const JunitReportSide& b)
{
    // Figures that are not judged get no case, so they are missing from the "tests" count too
    // instead of showing as skipped.
    std::vector<JunitCase> cases;
    for (const ComparedMeasurement& measurement : comparison.measurements)
        for (const ComparedFigure& figure : measurement.figures)
            if (figure.judged)
                cases.push_back(CaseOf(measurement, figure, gate));
    return SuiteXml("tarvolen." + comparison.test, cases,
                    SideProperties("a", a) + SideProperties("b", b) + GateProperties(gate));
}

std::string GroupJunitXml(const GroupResult& group, const RegressionGate& gate)
{
    // Reports form the outer loop, which keeps a report's cases together: 3 reports with 26 judged
    // figures give 78 cases, the first 26 for the first report.
    std::vector<JunitCase> cases;
    for (size_t report = 0; report < group.files.size(); ++report)
        for (const GroupFigure& figure : group.figures)
            if (figure.judged)
                cases.push_back(GroupCaseOf(group, figure, report, gate));
    return SuiteXml("tarvolen." + group.reports.test, cases,
                    Property("reports", std::to_string(group.files.size())) +
                        Property("judged_against", "the group's median") + GateProperties(gate));
}
