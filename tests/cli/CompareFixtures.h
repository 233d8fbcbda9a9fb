// What the compare tests share: a report parsed, and a refusal checked by its words.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cli/compare/CompareReports.h"
#include "report/JsonReader.h"

inline ReportValue ParseReport(const std::string& text)
{
    ReportValue value;
    std::string error;
    EXPECT_TRUE(ReadJson(text, value, error)) << error << "\n" << text;
    return value;
}

// B compared with A is refused with one line that starts with 'words'.
inline void ExpectRefused(const std::string& a, const std::string& b, const std::string& words)
{
    Comparison comparison;
    std::string error;
    EXPECT_FALSE(CompareReports(ParseReport(a), ParseReport(b), "A.json", "B.json", comparison, error)) << b;
    EXPECT_EQ(error.substr(0, words.size()), words) << b;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}
