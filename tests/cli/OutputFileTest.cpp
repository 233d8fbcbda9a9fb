// The files written beside a report.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli/OutputFile.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

std::string Temp(const std::string& name)
{
    return ::testing::TempDir() + name;
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
    std::fclose(file);
}

std::string ReadFile(const std::string& path)
{
    std::string text;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return "(none)";
    char buffer[256];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    std::fclose(file);
    return text;
}

TEST(OutputFileTest, CheckingLeavesNoTraceAndKeepsContent)
{
    const std::string path = ::testing::TempDir() + "tarvolen_output_file_test.svg";
    std::remove(path.c_str());
    EXPECT_TRUE(CanWriteFile(path));
    EXPECT_EQ(std::fopen(path.c_str(), "rb"), nullptr) << "the check left a file behind";

    ASSERT_TRUE(WriteWholeFile(path, "first"));
    EXPECT_TRUE(CanWriteFile(path));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    char text[16] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof text, file), 5u);
    std::fclose(file);
    EXPECT_STREQ(text, "first");
    std::remove(path.c_str());

    EXPECT_FALSE(CanWriteFile(""));
    EXPECT_FALSE(CanWriteFile(::testing::TempDir()));  // a folder
    EXPECT_FALSE(CanWriteFile(::testing::TempDir() + "no such folder/chart.svg"));
    EXPECT_FALSE(WriteWholeFile(::testing::TempDir() + "no such folder/chart.svg", "x"));
}

TEST(OutputFileTest, RefusalsSayWhatIsInTheWay)
{
    const std::string file = Temp("tarvolen_output_refusal.txt");
    WriteFile(file, "kept");
    const struct
    {
        std::string path;
        std::string refusal;
    } cases[] = {
        {"", "is no file name"},
        {::testing::TempDir(), "is a directory"},
        {Temp("tarvolen no such folder/chart.svg"), "is in a folder that does not exist"},
        {file + "/chart.svg", "is below a file, not a folder"},
        {file, ""},
        {Temp("tarvolen_output_new.svg"), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutputRefusal(c.path), c.refusal) << c.path;
    EXPECT_EQ(ReadFile(file), "kept");
    EXPECT_EQ(ReadFile(Temp("tarvolen_output_new.svg")), "(none)") << "the check created it";
    std::remove(file.c_str());
}

TEST(OutputFileTest, AWriteReplacesTheWholeFileOrLeavesIt)
{
    const std::string path = Temp("tarvolen_output_replaced.svg");
    WriteFile(path, "an old chart that is longer than the new one");
    std::string error;
    ASSERT_TRUE(WriteOutputFile(path, "new", error)) << error;
    EXPECT_EQ(ReadFile(path), "new");
    std::remove(path.c_str());

    const std::string folder = ::testing::TempDir();
    EXPECT_FALSE(WriteOutputFile(folder, "x", error));
    EXPECT_EQ(error, "is a directory");
    EXPECT_FALSE(WriteOutputFile(Temp("tarvolen no such folder/x.svg"), "x", error));
    EXPECT_FALSE(error.empty());
}

TEST(OutputFileTest, OutputsOverInputsOrEachOtherAreRefused)
{
    const std::string input = Temp("tarvolen_overlap_a.json");
    const std::string other = Temp("tarvolen_overlap_b.json");
    WriteFile(input, "{}");
    WriteFile(other, "{}");
    const std::vector<std::string> inputs = {input, other};
    const struct
    {
        const char* what;
        std::vector<std::pair<std::string, std::string>> outputs;
        std::string refusal;
    } cases[] = {
        {"none", {{"--chart", ""}, {"--html", ""}}, ""},
        {"a new file", {{"--chart", Temp("tarvolen_overlap.svg")}}, ""},
        {"an input", {{"--chart", other}},
         "--chart: \"" + other + "\" is one of the files read: writing it would lose that file"},
        {"two outputs", {{"--chart", Temp("x.svg")}, {"--html", Temp("x.svg")}},
         "--chart and --html name one file, \"" + Temp("x.svg") + "\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RefusalOfOutputsOverInputs(c.outputs, inputs), c.refusal) << c.what;
#ifndef _WIN32
    // Another name of the same file: the same device and inode.
    const std::string hard = Temp("tarvolen_overlap_hard.svg");
    std::remove(hard.c_str());
    ASSERT_EQ(link(input.c_str(), hard.c_str()), 0);
    EXPECT_NE(RefusalOfOutputsOverInputs({{"--html", hard}}, inputs), "");
    std::remove(hard.c_str());
#endif
    std::remove(input.c_str());
    std::remove(other.c_str());
}

}  // namespace
