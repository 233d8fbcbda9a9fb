// The scan command's limits of block sizes, and the sentence that names the rule broken.
#include <gtest/gtest.h>

#include <string>

#include "cli/scan/ScanRules.h"

namespace {

TEST(ScanRulesTest, RefusalsNameTheRule)
{
    // Both ends of each range are tried, along with equal sizes, which are accepted. Each size's
    // range is checked before their order: 4 to 0 breaks both rules and is refused for its --to.
    const struct
    {
        int from, to, steps;
        ScanRule rule;
        const char* part;  // "" when accepted
    } cases[] = {
        {4, 524288, 4, ScanRule::Accepted, ""},
        {1, 2097152, 16, ScanRule::Accepted, ""},
        {64, 64, 1, ScanRule::Accepted, ""},
        {0, 64, 4, ScanRule::FromOutOfRange, "--from: 0 KB is out of range (1 to 2097152 KB)"},
        {-4, 64, 4, ScanRule::FromOutOfRange, "--from: -4 KB"},
        {4, 2097153, 4, ScanRule::ToOutOfRange, "--to: 2097153 KB is out of range"},
        {4, 0, 4, ScanRule::ToOutOfRange, "--to: 0 KB"},
        {128, 64, 4, ScanRule::FromAboveTo, "--from (128 KB) must not be above --to (64 KB)"},
        {4, 64, 0, ScanRule::StepsOutOfRange, "--steps-per-doubling: 0 is out of range (1 to 16)"},
        {4, 64, 17, ScanRule::StepsOutOfRange, "--steps-per-doubling: 17"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckScanInput(c.from, c.to, c.steps), c.rule) << c.from << " " << c.to;
        const std::string refusal = ExplainScanRefusal(c.from, c.to, c.steps);
        // An accepted input must give an empty sentence, which needs a comparison of its own:
        // searching for "" succeeds in any string, so the find below would pass whatever the
        // refusal said.
        if (c.part[0] == '\0')
            EXPECT_EQ(refusal, "") << c.from << " " << c.to << " " << c.steps;
        else
            EXPECT_NE(refusal.find(c.part), std::string::npos) << refusal;
    }
}

}  // namespace
