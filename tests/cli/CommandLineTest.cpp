// The runner's argument parser as a table of command lines: what each one runs, or the
// error it gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/InputRules.h"
#include "cli/threads/ThreadRules.h"
#include "engine/program/ParameterRules.h"

namespace {

// Holds all that one ParseCommandLine call hands back. The status says which other member counts:
// the options after Run, the error after Error.
struct Parsed
{
    ParseStatus status;
    CliOptions options;
    std::string error;
};

// Runs the parser as main would, on a copy of the list. The vector is taken by value because the
// program name is inserted into it, so the callers' tables stay as written.
Parsed Parse(std::vector<const char*> args)
{
    // Argument 0 stands for the program name and is not parsed as a command: an empty list still
    // ends in "no command", not in an unknown one.
    args.insert(args.begin(), "tarvolen-cli");
    Parsed parsed;
    // The count is taken after the insertion, so {"sweep"} passes 2. Unlike main's argv, this
    // array has no null entry after the last argument, so the parser may read no further than the
    // count; a row that ends in an option without its value relies on that.
    parsed.status = ParseCommandLine(static_cast<int>(args.size()), args.data(), parsed.options,
                                     parsed.error);
    return parsed;
}

// One accepted command line with the full set of options expected from it. The members are filled
// by position, so their order here must match the order of the values in each row.
struct GoodCase
{
    std::vector<const char*> args;
    CliCommand command;
    int start, end, step, l1, l2;
    bool mmx;
    int repeat;
    CliFormat format;
};

// Each row checks the options it names and also the ones it leaves out, which must keep their
// defaults: 16 to 64 MB by 16, an L1 of 16 KB, an L2 of 128 KB, no MMX, one run and text output.
TEST(CommandLineTest, AcceptsGoodCommandLines)
{
    const CliFormat text = CliFormat::Text;
    // Several rows sit on a limit or a reading rule. 0 to 99 by 1 is 100 sizes with both ends
    // counted, the most allowed; 127 and 1023 are the largest L1 and L2; "017" is decimal 17, not
    // octal 15; "+48" is 48. Options may stand before the command, and both "--name value" and
    // "--name=value" are taken.
    const GoodCase cases[] = {
        {{"sweep"}, CliCommand::Sweep, 16, 64, 16, 16, 128, false, 1, text},
        {{"sweep", "--start", "1", "--end", "2", "--step", "1"}, CliCommand::Sweep, 1, 2, 1, 16, 128, false, 1, text},
        {{"sweep", "--start=0", "--end=99", "--step=1"}, CliCommand::Sweep, 0, 99, 1, 16, 128, false, 1, text},
        {{"--repeat", "3", "--format", "json", "sweep", "--end", "+48"}, CliCommand::Sweep, 16, 48, 16, 16, 128, false, 3, CliFormat::Json},
        {{"sweep", "--start", "2000", "--end", "2030", "--step", "10"}, CliCommand::Sweep, 2000, 2030, 10, 16, 128, false, 1, text},
        {{"cache"}, CliCommand::Cache, 16, 64, 16, 16, 128, false, 1, text},
        {{"cache", "--l1", "127", "--l2", "1023", "--format=csv"}, CliCommand::Cache, 16, 64, 16, 127, 1023, false, 1, CliFormat::Csv},
        {{"cache", "--l2", "017"}, CliCommand::Cache, 16, 64, 16, 16, 17, false, 1, text},
        {{"width"}, CliCommand::Width, 16, 64, 16, 16, 128, false, 1, text},
        {{"width", "--mmx", "--repeat=1000"}, CliCommand::Width, 16, 64, 16, 16, 128, true, 1000, text},
        {{"width", "--repeat=2"}, CliCommand::Width, 16, 64, 16, 16, 128, false, 2, text},
        {{"info", "--format", "json"}, CliCommand::Info, 16, 64, 16, 16, 128, false, 1, CliFormat::Json},
    };
    for (const GoodCase& c : cases) {
        const Parsed p = Parse(c.args);
        // Names the row in any failure below by its first argument. front() needs a non-empty
        // list, so an empty command line belongs in the refused cases.
        SCOPED_TRACE(c.args.front());
        // A fatal check: the options mean nothing after a failed parse, so the test ends here and
        // the rows after this one are not tried.
        ASSERT_EQ(p.status, ParseStatus::Run) << p.error;
        EXPECT_TRUE(p.error.empty());
        EXPECT_EQ(p.options.command, c.command);
        EXPECT_EQ(p.options.startMB, c.start);
        EXPECT_EQ(p.options.endMB, c.end);
        EXPECT_EQ(p.options.stepMB, c.step);
        EXPECT_EQ(p.options.l1KB, c.l1);
        EXPECT_EQ(p.options.l2KB, c.l2);
        EXPECT_EQ(p.options.mmx, c.mmx);
        EXPECT_EQ(p.options.repeat, c.repeat);
        EXPECT_EQ(p.options.format, c.format);
    }
}

// One refused command line. An empty errorPart would be found in any message, so each row has to
// give a piece that is specific to its refusal.
struct BadCase
{
    std::vector<const char*> args;
    const char* errorPart;  // a piece of the message that says what is wrong
};

// Each case is refused with one line that holds its error part.
template <size_t N>
void ExpectRefused(const BadCase (&cases)[N])
{
    // The array's length is deduced by the template, so a table can gain rows without a count to
    // update.
    for (const BadCase& c : cases) {
        const Parsed p = Parse(c.args);
        const std::string line = c.args.empty() ? "(nothing)" : c.args.back();
        // These checks are not fatal, so one wrong row does not hide the rows after it.
        EXPECT_EQ(p.status, ParseStatus::Error) << line;
        EXPECT_NE(p.error.find(c.errorPart), std::string::npos) << line << ": " << p.error;
        EXPECT_EQ(p.error.find('\n'), std::string::npos) << p.error;
    }
}

// The refusals fall into groups: a missing or extra command, unknown options, values that are no
// number, values that don't fit, rules between values, and options that belong to another command.
TEST(CommandLineTest, RefusesBadCommandLinesWithOneClearLine)
{
    // Some rows catch one particular mistake. 4294967312 is 2^32 + 16, which cut to 32 bits would
    // pass as 16. Step 20 fails because 64 - 16 = 48 leaves 8 over. Step -16 from 16 to 0 divides
    // evenly, so only a check of the sign refuses it. 0 to 100 by 1 is 101 sizes, one too many.
    // "--step --end" shows that an option takes the next argument as its value even when that
    // looks like an option.
    const BadCase cases[] = {
        {{}, "no command"},
        {{"--repeat", "2"}, "no command"},
        {{"swep"}, "unknown command \"swep\""},
        {{"sweep", "cache"}, "only one command"},
        {{"cache", "extra"}, "unexpected argument \"extra\" after cache"},
        {{"info", "--format", "json", "x"}, "unexpected argument \"x\" after info"},
        {{"sweep", "--bogus"}, "unknown option --bogus"},
        {{"sweep", "-s", "5"}, "unknown option -s"},
        {{"sweep", "--start"}, "--start needs a value"},
        {{"sweep", "--start", "16MB"}, "\"16MB\" is not a whole number"},
        {{"sweep", "--start", ""}, "\"\" is not a whole number"},
        {{"sweep", "--start", " 16"}, "is not a whole number"},
        {{"sweep", "--end", "1e3"}, "is not a whole number"},
        {{"sweep", "--end", "4294967312"}, "--end: 4294967312 is out of range (0 to 2047 MB)"},
        {{"sweep", "--end", "2147483648"}, "--end: 2147483648 is out of range"},
        {{"sweep", "--start", "-2147483649"}, "--start: -2147483649 is out of range"},
        {{"sweep", "--end", "99999999999999999999x"}, "is not a whole number"},
        {{"cache", "--l2", "99999999999"}, "--l2: 99999999999 is out of range (1 to 1023 KB)"},
        {{"width", "--repeat", "1000000000000"}, "--repeat: 1000000000000 is out of range (1 to 1000)"},
        {{"sweep", "--step", "--end"}, "\"--end\" is not a whole number"},
        {{"sweep", "--start", "1", "--start", "2"}, "more than once"},
        {{"sweep", "--step", "20"}, "must divide"},
        {{"sweep", "--end", "16"}, "greater than the start"},
        {{"sweep", "--step", "0"}, "must not be 0"},
        {{"sweep", "--step", "-16", "--end", "0"}, "must be positive"},
        {{"sweep", "--start", "-16"}, "must not be negative"},
        {{"sweep", "--start", "0", "--end", "100", "--step", "1"}, "at most 100"},
        {{"sweep", "--start", "2000", "--end", "2048", "--step", "8"}, "below 2048"},
        {{"sweep", "--l1", "8"}, "--l1 does not apply to sweep"},
        {{"cache", "--l1", "128", "--l2", "512"}, "below 128"},
        {{"cache", "--l1", "64", "--l2", "64"}, "smaller than the L2"},
        {{"cache", "--l2", "1024"}, "below 1024"},
        {{"cache", "--l1", "-16"}, "above 0"},
        {{"cache", "--start", "1"}, "--start does not apply to cache"},
        {{"cache", "--mmx"}, "--mmx does not apply to cache"},
        {{"width", "--mmx=yes"}, "takes no value"},
        {{"width", "--repeat", "0"}, "out of range"},
        {{"width", "--repeat", "1001"}, "out of range"},
        {{"width", "--repeat", "many"}, "is not a whole number"},
        {{"width", "--format", "xml"}, "not one of text, csv, json"},
        {{"width", "--format", "JSON"}, "not one of text, csv, json"},
        {{"info", "--repeat", "2"}, "--repeat does not apply to info"},
        {{"--help=1"}, "takes no value"},
    };
    ExpectRefused(cases);
}

// Every measuring command repeats, latency, loaded and c2c as the others, by one range; the
// commands that measure nothing refuse a repeat count.
TEST(CommandLineTest, RepeatForEveryMeasuringCommandWithinOneRange)
{
    // Both ends of the range, 1 and 1000, are among the accepted counts, and the option is tried
    // on either side of the command.
    const struct
    {
        std::vector<const char*> args;
        CliCommand command;
        int repeat;
    } good[] = {
        {{"latency", "--repeat", "3"}, CliCommand::Latency, 3},
        {{"--repeat=1000", "loaded"}, CliCommand::Loaded, 1000},
        {{"c2c", "--repeat", "1", "--processors", "0,1"}, CliCommand::C2c, 1},
        {{"bandwidth", "--repeat", "5"}, CliCommand::Bandwidth, 5},
        {{"scan", "--repeat", "2"}, CliCommand::Scan, 2},
    };
    for (const auto& c : good) {
        const Parsed p = Parse(c.args);
        // Ends the test at the first row that does not parse, since its command and count would
        // then say nothing.
        ASSERT_EQ(p.status, ParseStatus::Run) << c.args.front() << ": " << p.error;
        EXPECT_EQ(p.options.command, c.command);
        EXPECT_EQ(p.options.repeat, c.repeat) << c.args.front();
    }
    // 0 and 1001 lie just outside the range. "-1" is read as a value and judged by the range, not
    // taken for an option. A second --repeat is refused even when it gives the same count, so
    // neither one silently wins.
    const BadCase bad[] = {
        {{"latency", "--repeat", "0"}, "--repeat: 0 is out of range (1 to 1000)"},
        {{"loaded", "--repeat", "1001"}, "--repeat: 1001 is out of range (1 to 1000)"},
        {{"c2c", "--repeat", "-1"}, "--repeat: -1 is out of range (1 to 1000)"},
        {{"latency", "--repeat", "3x"}, "\"3x\" is not a whole number"},
        {{"c2c", "--repeat", "2", "--repeat", "2"}, "--repeat is given more than once"},
        {{"loaded", "--repeat"}, "--repeat needs a value"},
        {{"compare", "a.json", "b.json", "--repeat", "2"}, "--repeat does not apply to compare"},
        {{"report", "a.json", "--html", "a.html", "--repeat", "2"}, "--repeat does not apply to report"},
        {{"info", "--repeat=1"}, "--repeat does not apply to info"},
    };
    ExpectRefused(bad);
}

// A row gives the complete scan settings, so the bare "scan" row fixes the defaults: 4 to 524288
// KB, 4 steps per doubling, no chart, 640 x 400 pixels and one run.
TEST(CommandLineTest, ScanTakesItsSizesStepsAndChart)
{
    // The second row takes the widest range and the finest steps, the third the largest chart
    // width with the smallest height. Equal ends, 64 to 64, are accepted here, while a sweep needs
    // an end greater than its start. The chart name "-" is passed on unchanged.
    const struct
    {
        std::vector<const char*> args;
        int from, to, steps;
        const char* chart;
        int width, height, repeat;
    } cases[] = {
        {{"scan"}, 4, 524288, 4, "", 640, 400, 1},
        {{"scan", "--from", "1", "--to", "2097152", "--steps-per-doubling", "16"}, 1, 2097152, 16, "", 640, 400, 1},
        {{"--chart=out.svg", "scan", "--chart-size", "8000x200", "--repeat", "3"}, 4, 524288, 4, "out.svg", 8000, 200, 3},
        {{"scan", "--from=64", "--to=64", "--steps-per-doubling=1", "--chart", "-"}, 64, 64, 1, "-", 640, 400, 1},
    };
    for (const auto& c : cases) {
        const Parsed p = Parse(c.args);
        ASSERT_EQ(p.status, ParseStatus::Run) << p.error;
        EXPECT_EQ(p.options.command, CliCommand::Scan);
        EXPECT_EQ(p.options.fromKB, c.from);
        EXPECT_EQ(p.options.toKB, c.to);
        EXPECT_EQ(p.options.stepsPerDoubling, c.steps);
        EXPECT_EQ(p.options.chartPath, c.chart);
        EXPECT_EQ(p.options.chartWidth, c.width);
        EXPECT_EQ(p.options.chartHeight, c.height);
        EXPECT_EQ(p.options.repeat, c.repeat);
    }

    // The size limits are tried one step outside: 2097153 KB, 199 and 8001 pixels, 17 steps. A
    // chart size needs a small "x", exactly two numbers and no signs. 4294967296 is 2^32, which
    // cut to 32 bits would become 0; since it doesn't fit an int, its message differs from the one
    // for a plain 0 and names the whole range.
    const BadCase bad[] = {
        {{"scan", "--from", "0"}, "--from: 0 KB is out of range"},
        {{"scan", "--to", "2097153"}, "--to: 2097153 KB is out of range"},
        {{"scan", "--from", "128", "--to", "64"}, "must not be above --to"},
        {{"scan", "--steps-per-doubling", "0"}, "--steps-per-doubling: 0 is out of range (1 to 16)"},
        {{"scan", "--steps-per-doubling", "17"}, "out of range (1 to 16)"},
        {{"scan", "--from", "4KB"}, "\"4KB\" is not a whole number"},
        {{"scan", "--chart"}, "--chart needs a value"},
        {{"scan", "--chart="}, "--chart needs a file name"},
        {{"scan", "--chart-size", "640"}, "--chart-size: \"640\" is not WIDTHxHEIGHT"},
        {{"scan", "--chart-size", "199x400"}, "each side 200 to 8000 pixels"},
        {{"scan", "--chart-size", "640x8001"}, "is not WIDTHxHEIGHT"},
        {{"scan", "--chart-size", "640x400x3"}, "is not WIDTHxHEIGHT"},
        {{"scan", "--chart-size", "640X400"}, "is not WIDTHxHEIGHT"},
        {{"scan", "--chart-size", "+640x-400"}, "is not WIDTHxHEIGHT"},
        {{"cache", "--from", "4"}, "--from does not apply to cache (it belongs to scan)"},
        {{"info", "--chart", "a.svg"}, "--chart does not apply to info"},
        {{"scan", "--mmx"}, "--mmx does not apply to scan"},
        {{"scan", "file.json"}, "unexpected argument \"file.json\" after scan"},
        {{"scan", "--from", "4294967296"}, "--from: 4294967296 is out of range (1 to 2097152 KB)"},
    };
    ExpectRefused(bad);
}

// --threads, --chart and --chart-size belong to every test that measures; the thread count's
// range depends on the machine and is judged by ExplainThreadsRefusal, not here.
TEST(CommandLineTest, ThreadsAndChartsApplyToEveryMeasuringTest)
{
    // The same options are given to each command, so a command dropped from the parser's list for
    // any one of them fails here under its own name.
    for (const char* command : {"sweep", "cache", "width", "scan"}) {
        const Parsed p = Parse({command, "--threads", "3", "--chart=c.svg", "--chart-size", "800x300"});
        ASSERT_EQ(p.status, ParseStatus::Run) << command << ": " << p.error;
        EXPECT_EQ(p.options.threads, 3) << command;
        EXPECT_EQ(p.options.chartPath, "c.svg") << command;
        EXPECT_EQ(p.options.chartWidth, 800) << command;
        EXPECT_EQ(p.options.chartHeight, 300) << command;
        // Without --threads the count is 1, so a plain run stays on a single thread.
        EXPECT_EQ(Parse({command}).options.threads, 1) << command;
    }
    EXPECT_EQ(Parse({"cache", "--threads=0"}).options.threads, 0);  // left to the rule

    // The parser accepts any count that fits an int, but 1000000000000 does not, so it has to
    // refuse that one itself. It knows no processor count at that point, which is why the message
    // gives the range in words and not as a number.
    const BadCase bad[] = {
        {{"info", "--threads", "2"}, "--threads does not apply to info"},
        {{"compare", "a", "b", "--threads", "2"}, "--threads does not apply to compare"},
        {{"cache", "--threads", "two"}, "--threads: \"two\" is not a whole number"},
        {{"cache", "--threads", "1000000000000"},
         "--threads: 1000000000000 is out of range (1 to 4 x the allowed processors)"},
        {{"cache", "--threads", "2", "--threads", "2"}, "--threads is given more than once"},
        {{"width", "--threads"}, "--threads needs a value"},
    };
    ExpectRefused(bad);
}

// Checks the rule that the parser leaves open: from 1 up to four threads for each allowed
// processor, with the limit worked out in the message.
TEST(ThreadRulesTest, OneToFourTimesTheLogicalProcessors)
{
    // 2 processors allow 8 threads, so 8 passes and 9 is refused. With 2147483647 processors, four
    // times the count does not fit an int, so the product has to be formed in a wider type or
    // avoided. An unknown count of 0 gives a limit of 4 x 1 = 4, which refuses 5 but still lets 2
    // threads run.
    const struct
    {
        int threads, processors;
        const char* refusal;  // "" when accepted
    } cases[] = {
        {1, 1, ""},
        {4, 1, ""},
        {8, 2, ""},
        {9, 2, "--threads: 9 is out of range (1 to 8 = 4 x 2 allowed processors)"},
        {0, 2, "--threads: 0 is out of range (1 to 8 "},
        {-1, 2, "--threads: -1 is out of range"},
        {2147483647, 2147483647, ""},  // no overflow in 4 x the processors
        {2, 0, ""},                    // an unknown count counts as one processor
        {5, 0, "--threads: 5 is out of range (1 to 4 = 4 x 1 allowed processors)"},
    };
    for (const auto& c : cases) {
        const std::string refusal = ExplainThreadsRefusal(c.threads, c.processors);
        // The empty case needs its own comparison: every string starts with "", so the prefix
        // check below would accept any refusal at all. That check, rfind from position 0, looks
        // only at the start, which lets a row leave out the end of a long message.
        if (c.refusal[0] == '\0')
            EXPECT_EQ(refusal, "") << c.threads << " on " << c.processors;
        else
            EXPECT_EQ(refusal.rfind(c.refusal, 0), 0u) << refusal;
    }
    // The warning is separate from the refusal: as many threads as processors give none, and one
    // more brings it, though 3 threads on 2 processors are within the limit of 8.
    EXPECT_EQ(ThreadSharingWarning(2, 2), "");
    EXPECT_EQ(ThreadSharingWarning(3, 2).rfind("3 threads on 2 allowed processors: threads share processors", 0), 0u);
}

// After compare, plain arguments are file names, kept in the order given because a comparison
// depends on which report comes first.
TEST(CommandLineTest, CompareTakesTwoFilesOrMore)
{
    // "scan" stands after compare, so it is a file name here and not a second command, which would
    // be refused.
    const Parsed good = Parse({"--format", "csv", "compare", "a.json", "scan"});
    ASSERT_EQ(good.status, ParseStatus::Run) << good.error;
    EXPECT_EQ(good.options.command, CliCommand::Compare);
    EXPECT_EQ(good.options.files, (std::vector<std::string>{"a.json", "scan"}));
    EXPECT_EQ(good.options.format, CliFormat::Csv);

    // The first plain argument has to be the command, so "a.json" in front of compare is an
    // unknown command. A name that starts with a dash is taken for an option, even where a file is
    // expected.
    const BadCase bad[] = {
        {{"compare"}, "compare needs two report files"},
        {{"compare", "a.json"}, "compare needs two report files"},
        {{"a.json", "compare", "b.json"}, "unknown command \"a.json\""},
        {{"compare", "a", "b", "--repeat", "2"}, "--repeat does not apply to compare"},
        {{"compare", "a", "b", "--from", "4"}, "--from does not apply to compare"},
        {{"compare", "a", "-b"}, "unknown option -b"},
    };
    ExpectRefused(bad);
}

// The JUnit file holds the gate's verdicts: it needs a gate, of two reports or of a group.
TEST(CommandLineTest, JunitNeedsAGate)
{
    // The gate is given after --junit, so whether one is present can only be judged once the whole
    // line is read.
    const Parsed good = Parse({"compare", "a.json", "b.json", "--junit=gate.xml",
                               "--fail-above", "1.5"});
    ASSERT_EQ(good.status, ParseStatus::Run) << good.error;
    EXPECT_EQ(good.options.junitPath, "gate.xml");
    EXPECT_EQ(good.options.files, (std::vector<std::string>{"a.json", "b.json"}));
    // Three files make a group, and either ratio, --fail-below here or --fail-above before, is
    // enough of a gate.
    const Parsed group = Parse({"compare", "a.json", "b.json", "c.json", "--junit", "g.xml", "--fail-below", "0.9"});
    ASSERT_EQ(group.status, ParseStatus::Run) << group.error;
    EXPECT_EQ(group.options.files.size(), 3u);

    // An empty name and a missing one get different messages: "" is a value that names no file,
    // while nothing after the option is no value at all. In the scan row neither option belongs to
    // the command, so the expected part does not fix which of the two is named.
    const BadCase bad[] = {
        {{"compare", "a.json", "b.json", "--junit", "g.xml"}, "give --fail-below R or --fail-above R"},
        {{"compare", "a", "b", "c", "--junit", "g.xml"}, "give --fail-below R or --fail-above R"},
        {{"compare", "a", "b", "--fail-below", "0.9", "--junit", ""}, "--junit needs a file name"},
        {{"compare", "a", "b", "--fail-below", "0.9", "--junit"}, "--junit needs a value"},
        {{"compare", "a", "b", "--fail-below", "0.9", "--junit", "x", "--junit", "y"},
         "--junit is given more than once"},
        {{"cache", "--junit", "g.xml"}, "--junit does not apply to cache (it belongs to compare)"},
        {{"report", "a.json", "--html", "p.html", "--junit", "g.xml"},
         "--junit does not apply to report"},
        {{"scan", "--junit", "g.xml", "--fail-below", "0.9"}, "does not apply to scan"},
    };
    ExpectRefused(bad);
}

// Covers the options with richer values than one number: comma lists, processor ranges, words from
// a fixed set and decimal ratios. Lists keep the order in which they were typed.
TEST(CommandLineTest, NewCommandsTakeTheirListsWordsAndRatios)
{
    const Parsed latency = Parse({"latency", "--chains", "1,64", "--sizes=16,262144",
                                  "--pages", "both"});
    ASSERT_EQ(latency.status, ParseStatus::Run) << latency.error;
    EXPECT_EQ(latency.options.command, CliCommand::Latency);
    EXPECT_EQ(latency.options.chains, (std::vector<int>{1, 64}));
    EXPECT_EQ(latency.options.sizesKB, (std::vector<int>{16, 262144}));
    EXPECT_EQ(latency.options.pages, PageChoice::Both);

    // "all" is no number, so it sets a flag of its own, allThreads, and leaves the actual count to
    // be found later.
    const Parsed bandwidth = Parse({"bandwidth", "--kernels", "copy-256,read-64", "--threads",
                                    "all", "--peak"});
    ASSERT_EQ(bandwidth.status, ParseStatus::Run) << bandwidth.error;
    EXPECT_EQ(bandwidth.options.kernels, (std::vector<std::string>{"copy-256", "read-64"}));
    EXPECT_TRUE(bandwidth.options.allThreads);
    EXPECT_TRUE(bandwidth.options.peak);

    const Parsed c2c = Parse({"c2c", "--processors", "0,1"});
    ASSERT_EQ(c2c.status, ParseStatus::Run) << c2c.error;
    EXPECT_EQ(c2c.options.processors, (std::vector<int>{0, 1}));
    // The same lists as --placement takes, ranges and all.
    EXPECT_EQ(Parse({"c2c", "--processors", "0-2,8"}).options.processors, (std::vector<int>{0, 1, 2, 8}));

    // 10 is the largest ratio accepted; 10.5 is refused in the table below. Both limits may be
    // given together.
    const Parsed group = Parse({"compare", "a", "b", "c", "--fail-below", "0.95",
                                "--fail-above=10"});
    ASSERT_EQ(group.status, ParseStatus::Run) << group.error;
    EXPECT_EQ(group.options.files.size(), 3u);
    EXPECT_DOUBLE_EQ(group.options.failBelow, 0.95);
    EXPECT_DOUBLE_EQ(group.options.failAbove, 10.0);

    const Parsed report = Parse({"report", "a.json", "b.json", "--html", "page.html"});
    ASSERT_EQ(report.status, ParseStatus::Run) << report.error;
    EXPECT_EQ(report.options.htmlPath, "page.html");

    const Parsed window = Parse({"cache", "--chart-style", "window"});
    ASSERT_EQ(window.status, ParseStatus::Run) << window.error;
    EXPECT_EQ(window.options.chartStyle, ChartStyle::Window);
    // The defaults behind the words: small pages, and the readable chart style.
    EXPECT_EQ(Parse({"scan"}).options.pages, PageChoice::Small);
    EXPECT_EQ(Parse({"sweep"}).options.chartStyle, ChartStyle::Readable);

    // The messages tell near cases apart. "1,,2" and "read-64," have an empty item and are no
    // list, while "x" is a list whose item is no number. -4 fits an int and is called negative;
    // -99999999999 does not fit and is called out of range. "0-2,1" stands for 0, 1, 2, 1, so
    // processor 1 comes twice. One processor alone makes no pair to measure.
    const BadCase bad[] = {
        {{"latency", "--chains", "0"}, "--chains: 0 is out of range (1 to 64)"},
        {{"latency", "--chains", "65"}, "--chains: 65 is out of range (1 to 64)"},
        {{"latency", "--chains", "1,,2"}, "--chains: \"1,,2\" is not a list"},
        {{"latency", "--chains", "x"}, "--chains: \"x\" is not a whole number"},
        {{"latency", "--chains", "99999999999"}, "--chains: 99999999999 is out of range"},
        {{"bandwidth", "--sizes", "0"}, "--sizes: 0 is out of range"},
        {{"scan", "--pages", "giant"}, "--pages: \"giant\" is not one of small, huge, both"},
        {{"c2c", "--processors", "1"}, "--processors needs two processors or more"},
        {{"c2c", "--processors", "-1,0"},
         "--processors: \"-1,0\" is not a list of processors like 0-3,8 (processors are numbered 0 to 4095)"},
        {{"c2c", "--processors", "0,99999999999"},
         "--processors: \"0,99999999999\" is not a list of processors like 0-3,8 (processors are numbered 0 to 4095)"},
        {{"c2c", "--processors", "3-1"}, "--processors: the range 3-1 runs backwards"},
        {{"c2c", "--processors", "0-2,1"}, "--processors: processor 1 is named twice"},
        {{"latency", "--chains", "2,-4"}, "--chains: -4 is negative (1 to 64)"},
        {{"latency", "--chains", "-99999999999"}, "--chains: -99999999999 is out of range (1 to 64)"},
        {{"bandwidth", "--kernels", "read-64,"}, "--kernels: \"read-64,\" is not a list"},
        {{"compare", "a", "b", "--fail-below"}, "--fail-below needs a value"},
        {{"compare", "a", "b", "--fail-below", "0"}, "--fail-below: \"0\" is not a ratio"},
        {{"compare", "a", "b", "--fail-above", "10.5"}, "--fail-above: \"10.5\" is not a ratio"},
        {{"compare", "a", "b", "--fail-above", "-1"}, "--fail-above: \"-1\" is not a ratio"},
        {{"compare", "a", "b", "--fail-above", "1e0"}, "--fail-above: \"1e0\" is not a ratio"},
        {{"report", "--html", "x.html"}, "report needs one report file or more"},
        {{"report", "a.json"}, "report needs --html"},
        {{"sweep", "--threads", "all"}, "--threads all applies to bandwidth and loaded"},
        {{"cache", "--chains", "2"}, "--chains does not apply to cache (it belongs to latency)"},
        {{"c2c", "--pages", "huge"}, "--pages does not apply to c2c (it belongs to scan, latency and loaded)"},
        {{"c2c", "--threads", "2"}, "--threads does not apply to c2c"},
        {{"scan", "--chart-style", "window"}, "--chart-style does not apply to scan"},
        {{"report", "a", "--html", "b", "--format", "json"}, "--format does not apply to report"},
        {{"sweep", "--peak"}, "--peak does not apply to sweep (it belongs to bandwidth)"},
    };
    ExpectRefused(bad);
}

// Arguments are read from left to right, and the first --help, --version or error settles the
// result. What follows it is not looked at, so "extra" and "--bogus" after a help option do no
// harm.
TEST(CommandLineTest, HelpAndVersionWinWhereTheyStand)
{
    EXPECT_EQ(Parse({"--help"}).status, ParseStatus::Help);
    EXPECT_EQ(Parse({"-h"}).status, ParseStatus::Help);
    EXPECT_EQ(Parse({"cache", "-h", "extra"}).status, ParseStatus::Help);
    EXPECT_EQ(Parse({"--version"}).status, ParseStatus::Version);
    EXPECT_EQ(Parse({"sweep", "--help", "--bogus"}).status, ParseStatus::Help);
    // An L1 of 500 KB breaks the rule of below 128, but the value itself reads as a number. The
    // rules on values come after the whole line is read, so --version wins.
    EXPECT_EQ(Parse({"cache", "--l1", "500", "--version"}).status, ParseStatus::Version);
    // An error before them is still an error.
    EXPECT_EQ(Parse({"--bogus", "--help"}).status, ParseStatus::Error);
}

// A null entry must be noticed before it is treated as text, both where an argument is expected
// and where an option's value is.
TEST(CommandLineTest, NullArgumentsAndNoArgumentsAreRefusedNotRead)
{
    EXPECT_EQ(Parse({"sweep", nullptr}).status, ParseStatus::Error);
    EXPECT_EQ(Parse({"sweep", "--start", nullptr}).status, ParseStatus::Error);
    CliOptions options;
    std::string error;
    // Calls the parser directly, since Parse always adds a program name. With a count of 0 the
    // null array must not be touched, not even for entry 0.
    EXPECT_EQ(ParseCommandLine(0, nullptr, options, error), ParseStatus::Error);
    EXPECT_NE(error.find("no command"), std::string::npos);
}

TEST(CommandLineTest, ParsesWholeNumbersOnly)
{
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int, so a
    // minus sign in front of it would act on another type. "12 ", "1.5" and "0x10" show that the
    // whole text has to be a decimal number, not just its beginning.
    const struct { const char* text; bool ok; int value; } cases[] = {
        {"0", true, 0}, {"16", true, 16}, {"+7", true, 7}, {"-16", true, -16},
        {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0}, {"-2147483649", false, 0}, {"99999999999999999999", false, 0},
        {"", false, 0}, {"+", false, 0}, {"-", false, 0}, {"1.5", false, 0}, {"12 ", false, 0},
        {"0x10", false, 0}, {"--1", false, 0},
    };
    for (const auto& c : cases) {
        // 12345 is no row's value, so finding it again after a refusal proves that the caller's
        // variable was left alone. A caller can therefore set a default first and parse over it.
        int value = 12345;
        EXPECT_EQ(ParseWholeNumber(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 12345) << c.text;
    }
    int value = 1;
    EXPECT_FALSE(ParseWholeNumber(nullptr, value));

    // Too large is told apart from no number: digits alone, with a sign at most.
    const struct { const char* text; WholeNumberRead read; } reads[] = {
        {"2147483647", WholeNumberRead::Read},
        {"2147483648", WholeNumberRead::OutOfRange},
        {"-2147483649", WholeNumberRead::OutOfRange},
        {"+99999999999999999999999999", WholeNumberRead::OutOfRange},
        {"99999999999999999999999999x", WholeNumberRead::NotANumber},
        {"1e99", WholeNumberRead::NotANumber},
        {"", WholeNumberRead::NotANumber},
    };
    for (const auto& r : reads) {
        int unchanged = 7;
        EXPECT_EQ(ReadWholeNumber(r.text, unchanged), r.read) << r.text;
        // Only the failed reads must leave the 7 in place; the values of successful reads are
        // checked through ParseWholeNumber above.
        if (r.read != WholeNumberRead::Read) {
            EXPECT_EQ(unchanged, 7) << r.text;
        }
    }
}

// The explanations must never disagree with the dialogs' rules, which decide.
TEST(CommandLineTest, RefusalsAgreeWithTheDialogRules)
{
    // The values stand on both sides of the limits, such as 127 and 128 for the L1, 1023 and 1024
    // for the L2, 2047 and 2048 for a sweep. 2147483647 beside -2049 gives a difference that does
    // not fit an int, so the rules must refuse such ends without relying on it. A new limit needs
    // its neighbours added here.
    const int values[] = {-2049, -16, -1, 0, 1, 2, 15, 16, 20, 48, 64, 99, 100, 127, 128,
                          1023, 1024, 2000, 2038, 2047, 2048, 2147483647};
    // Tries every combination: 22 values make 484 cache pairs and 10648 sweep triples, so the
    // order of the arguments and odd mixtures are covered too.
    for (int a : values)
        for (int b : values) {
            // An empty explanation means accepted. A mismatch either way is a fault for the user:
            // a refusal without a reason, or a reason for input that the dialog takes.
            EXPECT_EQ(ExplainCacheRefusal(a, b).empty(), AcceptCacheInput(a, b)) << a << " " << b;
            for (int c : values)
                EXPECT_EQ(ExplainSweepRefusal(a, b, c).empty(), AcceptSweepInput(a, b, c))
                    << a << " " << b << " " << c;
        }
}

}  // namespace

// The metric formats and --textfile belong to the commands whose output is one result
// record; the reading commands, --help and --version refuse what they cannot give.
TEST(CommandLineTest, MetricFormatsAndTextfileOnlyWhereARecordIsWritten)
{
    // The path is the folder, a slash and a file name that holds the command. "dir/" already ends
    // in a slash and gets no second one, and without --textfile the path is empty. The third row
    // also shows that --textfile leaves the printed format at text.
    const struct { std::vector<const char*> args; CliFormat format; const char* textfile; } good[] = {
        {{"latency", "--format", "openmetrics"}, CliFormat::OpenMetrics, ""},
        {{"latency", "--format=jsonl", "--textfile", "/var/lib/prom"}, CliFormat::Jsonl,
         "/var/lib/prom/tarvolen_latency.prom"},
        {{"latency", "--textfile=dir/"}, CliFormat::Text, "dir/tarvolen_latency.prom"},
    };
    for (const auto& c : good) {
        const Parsed p = Parse(c.args);
        ASSERT_EQ(p.status, ParseStatus::Run) << p.error;
        EXPECT_EQ(p.options.format, c.format);
        EXPECT_EQ(TextfilePath(p.options), c.textfile);
    }
    // A metric format in front of --help or --version turns them into an error, though elsewhere
    // they win over what follows. info and compare refuse just the metric formats and name them,
    // while report takes no --format at all, so its message leaves the value out.
    const BadCase bad[] = {
        {{"compare", "a.json", "b.json", "--format", "openmetrics"},
         "--format openmetrics does not apply to compare"},
        {{"info", "--format", "jsonl"}, "--format jsonl does not apply to info"},
        {{"report", "a.json", "--html", "b.html", "--format", "jsonl"}, "--format does not apply to report"},
        {{"--format", "openmetrics", "--help"}, "--format openmetrics does not apply to --help"},
        {{"--format", "jsonl", "--version"}, "--format jsonl does not apply to --version"},
        {{"width", "--format", "yaml"}, "not one of text, csv, json, openmetrics, jsonl"},
        {{"latency", "--textfile", ""}, "--textfile needs a folder"},
        {{"info", "--textfile", "d"}, "--textfile does not apply to info"},
        {{"compare", "a.json", "b.json", "--textfile", "d"}, "--textfile does not apply to compare"},
    };
    ExpectRefused(bad);
}
