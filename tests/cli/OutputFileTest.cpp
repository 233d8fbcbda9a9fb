// The files written beside a report.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli/OutputFile.h"

namespace {

TEST(OutputFileTest, CheckingLeavesNoTraceAndKeepsContent)
{
    const std::string path = ::testing::TempDir() + "tarvolen_output_file_test.svg";
    // A file left by an earlier run would make the check for no trace fail.
    std::remove(path.c_str());
    EXPECT_TRUE(CanWriteFile(path));
    EXPECT_EQ(std::fopen(path.c_str(), "rb"), nullptr) << "the check left a file behind";

    ASSERT_TRUE(WriteWholeFile(path, "first"));
    // Checking a file that exists must neither empty it nor add to it, which the read below
    // confirms.
    EXPECT_TRUE(CanWriteFile(path));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // The buffer is larger than the text, so extra content would show in the count, and its zeros
    // end the string for the comparison.
    char text[16] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof text, file), 5u);
    std::fclose(file);
    EXPECT_STREQ(text, "first");
    std::remove(path.c_str());

    // An empty path, a folder and a missing parent folder each give false; no folder is created on
    // the way.
    EXPECT_FALSE(CanWriteFile(""));
    EXPECT_FALSE(CanWriteFile(::testing::TempDir()));  // a folder
    EXPECT_FALSE(CanWriteFile(::testing::TempDir() + "no such folder/chart.svg"));
    EXPECT_FALSE(WriteWholeFile(::testing::TempDir() + "no such folder/chart.svg", "x"));
}

}  // namespace
