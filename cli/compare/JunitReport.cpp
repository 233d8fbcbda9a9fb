// The gate's verdicts as test cases.
#include "cli/compare/JunitReport.h"

#include <vector>

#include "cli/chart/SvgDocument.h"
#include "cli/compare/CompareGate.h"

namespace {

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
    return std::string(" ") + name + "=\"" + XmlText(value) + "\"";
}

std::string Property(const std::string& name, const std::string& value)
{
    return "      <property" + Attribute("name", name) + Attribute("value", value) + "/>\n";
}

JunitCase CaseOf(const ComparedMeasurement& measurement, const ComparedFigure& figure,
                 const RegressionGate& gate)
{
    JunitCase testCase;
    testCase.name = measurement.name + "/" + figure.name;
    const MedianRatio speed = SpeedRatio(figure);
    const GateResult result = JudgeByGate(speed, gate);
    if (result == GateResult::NoInterval) {
        testCase.skipped = figure.interval.noInterval.empty() ? "no interval to judge"
                                                              : figure.interval.noInterval;
    } else if (result == GateResult::FailsBelow || result == GateResult::FailsAbove) {
        testCase.failureType = result == GateResult::FailsBelow ? "fail-below" : "fail-above";
        testCase.failureMessage = GateFailureText(speed, result, gate);
        testCase.failureLine =
            measurement.name + " " + figure.name + ": " + testCase.failureMessage;
    }
    return testCase;
}

std::string CaseXml(const std::string& classname, const JunitCase& testCase)
{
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
    const std::string classname = "tarvolen." + comparison.test;
    std::vector<JunitCase> cases;
    int failures = 0, skipped = 0;
    for (const ComparedMeasurement& measurement : comparison.measurements)
        for (const ComparedFigure& figure : measurement.figures) {
            if (!figure.judged)
                continue;
            cases.push_back(CaseOf(measurement, figure, gate));
            failures += !cases.back().failureType.empty();
            skipped += !cases.back().skipped.empty();
        }
    const std::string counts = Attribute("tests", std::to_string(cases.size())) +
                               Attribute("failures", std::to_string(failures)) +
                               Attribute("errors", "0") +
                               Attribute("skipped", std::to_string(skipped));

    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<testsuites" + Attribute("name", "tarvolen-cli compare") + counts + ">\n";
    out += "  <testsuite" + Attribute("name", classname) + counts + ">\n";
    out += "    <properties>\n" + SideProperties("a", a) + SideProperties("b", b);
    if (gate.failBelow)
        out += Property("fail_below", GateThresholdText(*gate.failBelow));
    if (gate.failAbove)
        out += Property("fail_above", GateThresholdText(*gate.failAbove));
    out += "    </properties>\n";
    for (const JunitCase& testCase : cases)
        out += CaseXml(classname, testCase);
    return out + "  </testsuite>\n</testsuites>\n";
}
