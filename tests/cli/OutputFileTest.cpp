// The files written beside a report.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli/InputFiles.h"
#include "cli/OutputFile.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

// Tests the checks that run before an output file is written, the writing itself, and the search
// for one file given twice, all on real files in the test's temporary folder. WriteFile and
// ReadFile go through plain stdio, so the content is set up and read back without the code under
// test. A check is expected to change nothing on disk, which is why the tests look at the files
// again after asking. Each test has file names of its own and removes the files it made at its
// end.
std::string Temp(const std::string& name)
{
    return ::testing::TempDir() + name;
}

// ASSERT works here because the function returns void, but it leaves only this helper: the calling
// test runs on with the failure recorded. Binary mode keeps the bytes as given on each platform.
void WriteFile(const std::string& path, const std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
    std::fclose(file);
}

// A file that cannot be opened gives "(none)", so a test can tell it from an empty one, which
// gives "".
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
    // A file left by an interrupted run would make the check below fail, since it expects that
    // none exists.
    std::remove(path.c_str());
    EXPECT_TRUE(CanWriteFile(path));
    EXPECT_EQ(std::fopen(path.c_str(), "rb"), nullptr) << "the check left a file behind";

    ASSERT_TRUE(WriteWholeFile(path, "first"));
    // Asked again with the file in place: a check that opened it for writing from scratch would
    // empty it, and the five bytes read below would be gone.
    EXPECT_TRUE(CanWriteFile(path));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // Zeroed and longer than the five bytes expected, so the text ends in a null for the string
    // comparison.
    char text[16] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof text, file), 5u);
    std::fclose(file);
    EXPECT_STREQ(text, "first");
    std::remove(path.c_str());

    EXPECT_FALSE(CanWriteFile(""));
    EXPECT_FALSE(CanWriteFile(::testing::TempDir()));  // a folder
    EXPECT_FALSE(CanWriteFile(::testing::TempDir() + "no such folder/chart.svg"));
    // Writing must not create the missing folder either.
    EXPECT_FALSE(WriteWholeFile(::testing::TempDir() + "no such folder/chart.svg", "x"));
}

TEST(OutputFileTest, RefusalsSayWhatIsInTheWay)
{
    const std::string file = Temp("tarvolen_output_refusal.txt");
    WriteFile(file, "kept");
    const struct
    {
        std::string path;
        // The whole text, compared for equality; an empty one means the path may be written.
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
    // The two paths that were accepted are looked at again: the existing file keeps its text, and
    // the new one is still absent.
    EXPECT_EQ(ReadFile(file), "kept");
    EXPECT_EQ(ReadFile(Temp("tarvolen_output_new.svg")), "(none)") << "the check created it";
    std::remove(file.c_str());
}

TEST(OutputFileTest, AWriteReplacesTheWholeFileOrLeavesIt)
{
    const std::string path = Temp("tarvolen_output_replaced.svg");
    // The old text is the longer one on purpose: writing over it without cutting it off would
    // leave "newold chart that is..." in the file.
    WriteFile(path, "an old chart that is longer than the new one");
    std::string error;
    ASSERT_TRUE(WriteOutputFile(path, "new", error)) << error;
    EXPECT_EQ(ReadFile(path), "new");
    std::remove(path.c_str());

    const std::string folder = ::testing::TempDir();
    EXPECT_FALSE(WriteOutputFile(folder, "x", error));
    // The reason is the phrase OutputRefusal gives for a folder. For the missing folder below any
    // reason will do, as long as there is one.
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
        // Pairs of an option's name and its path. An empty path stands for an option that was not
        // given, so two of them do not count as one file.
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
    // link fails if the new name already exists, so one left by an earlier run has to go first.
    std::remove(hard.c_str());
    ASSERT_EQ(link(input.c_str(), hard.c_str()), 0);
    // The two paths differ as text, so just a comparison of the files themselves can find this.
    EXPECT_NE(RefusalOfOutputsOverInputs({{"--html", hard}}, inputs), "");
    std::remove(hard.c_str());
#endif
    std::remove(input.c_str());
    std::remove(other.c_str());
}

// compare's files: the first two that are one file, by spelling or by identity; none among
// files that differ, however many.
TEST(InputFilesTest, FindSameFilesNamesTheFirstPairThatIsOneFile)
{
    const std::string a = Temp("tarvolen_same_a.json");
    const std::string b = Temp("tarvolen_same_b.json");
    WriteFile(a, "{}");
    WriteFile(b, "{}");
    const std::string missing = Temp("tarvolen_same_missing.json");
    const struct
    {
        const char* what;
        std::vector<std::string> files;
        bool found;
        // Positions in files, read only where found is true.
        size_t first, second;
    } cases[] = {
        {"all differ", {a, b, missing}, false, 0, 0},
        {"one spelling twice", {a, b, a}, true, 0, 2},
        {"a missing file twice", {missing, a, missing}, true, 0, 2},
        {"another spelling", {b, a, Temp("./tarvolen_same_a.json")}, true, 1, 2},
        {"the earliest repeat", {a, b, b, a}, true, 1, 2},
    };
    // The first pair is the one whose second file comes earliest: in {a, b, b, a} the repeat of b
    // ends at 2 and that of a at 3, so the answer is 1 and 2. A missing file has no identity to
    // compare, so its repeat must be found by spelling.
    for (const auto& c : cases) {
        // No case has so many files, so a position that was not set would show as 99.
        size_t first = 99;
        size_t second = 99;
        ASSERT_EQ(FindSameFiles(c.files, first, second), c.found) << c.what;
        if (c.found) {
            EXPECT_EQ(std::make_pair(first, second), std::make_pair(c.first, c.second)) << c.what;
        }
    }
    // None of these files exists, so the test also shows that missing files are not taken for one
    // another.
    std::vector<std::string> many;
    for (int i = 0; i < 1000; ++i)
        many.push_back(Temp("tarvolen_same_none_" + std::to_string(i) + ".json"));
    size_t first = 0;
    size_t second = 0;
    EXPECT_FALSE(FindSameFiles(many, first, second));
    std::remove(a.c_str());
    std::remove(b.c_str());
}

}  // namespace
