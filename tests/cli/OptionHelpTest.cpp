// The option table as --help and the man page state it: each general option's entry is its
// table help, every option is named in both, and each limit they state is the one the parser
// checks.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/scan/ScanRules.h"
#include "cli/threads/ThreadRules.h"
#include "engine/program/ParameterRules.h"

namespace {

// Holds the option table against the three places that must agree with it: the usage text, the man
// page and the parser. CliOptionHelps gives the table; OptionsPart and ManPageOptions cut the two
// texts into entries, with line wrapping and troff markup removed so that they can be compared
// with the table's strings. Limits builds the expected ranges from the parser's constants and adds
// command lines at and just past the top, which Parse runs through the real parser. Most checks go
// both ways, so an option missing on either side fails.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Runs of blanks and line breaks as one space, none at either end.
std::string OneLine(const std::string& text)
{
    std::string joined;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n';
        // Skipping a blank at the start or after another blank leaves at most one at the very end,
        // which is removed after the loop. A text "a", line break, two blanks, "b" becomes "a b".
        // Tabs are kept as they are.
        if (blank && (joined.empty() || joined.back() == ' '))
            continue;
        joined += blank ? ' ' : c;
    }
    if (!joined.empty() && joined.back() == ' ')
        joined.pop_back();
    return joined;
}

// The result points into the caller's vector, so that vector must outlive it: the tests keep the
// table in a local variable and do not pass the call's temporary.
const CliOptionHelp* FindHelp(const std::vector<CliOptionHelp>& helps, const std::string& name)
{
    for (const CliOptionHelp& help : helps)
        if (help.name == name)
            return &help;
    return nullptr;
}

// The entries of the usage's Options part: "--name VALUE" and the text beside and below it.
struct UsageEntry
{
    // Without the indent, and with the value's name if the option has one, as in "--name VALUE".
    std::string label;
    std::string text;
};

// Walks the usage once: nothing counts before the line "Options:", and the first empty line after
// it ends the part. A line indented by two blanks and starting with dashes opens an entry, and
// other lines continue the last one.
std::vector<UsageEntry> OptionsPart(const std::string& usage)
{
    std::vector<UsageEntry> entries;
    bool inside = false;
    for (const std::string& line : Lines(usage)) {
        if (line == "Options:") {
            inside = true;
        } else if (inside && line.empty()) {
            break;
        } else if (inside && line.compare(0, 4, "  --") == 0) {
            // The search starts behind the indent, so the first double blank it meets is the gap
            // between label and text. In "  --l2 KB  text" the gap is at 9 and the label is 9 - 2
            // = 7 characters long. With no gap the whole line is the label, and the text follows
            // on the next lines.
            const size_t gap = line.find("  ", 2);
            entries.push_back({line.substr(2, gap == std::string::npos ? gap : gap - 2),
                               gap == std::string::npos ? "" : line.substr(gap)});
        } else if (inside && !entries.empty()) {
            // The added blank keeps the last word of one line from running into the first of the
            // next. Surplus blanks go when the entries are complete.
            entries.back().text += " " + line;
        }
    }
    for (UsageEntry& entry : entries)
        entry.text = OneLine(entry.text);
    return entries;
}

// Looks for the option as a whole word. A letter, digit or hyphen after the match means a longer
// name, so "--step" is not found in "--steps-per-doubling", and the search goes on behind that
// place.
bool NamesOption(const std::string& text, const std::string& name)
{
    const std::string option = "--" + name;
    for (size_t at = text.find(option); at != std::string::npos; at = text.find(option, at + 1)) {
        const size_t end = at + option.size();
        // The cast is needed because isalnum is undefined for a negative char, which a byte beyond
        // ASCII can be.
        const bool longer = end < text.size() &&
                            (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '-');
        if (!longer)
            return true;
    }
    return false;
}

TEST(OptionHelpTest, UsageLinesFitEightyColumns)
{
    for (const std::string& line : Lines(CliUsageText()))
        EXPECT_LE(line.size(), 80u) << line;
}

TEST(OptionHelpTest, OptionsPartIsTheTablesHelp)
{
    const std::vector<CliOptionHelp> helps = CliOptionHelps();
    const std::vector<UsageEntry> entries = OptionsPart(CliUsageText());
    // Three entries are the least that makes sense: --help and --version, which are not in the
    // table, and one that is. It also keeps the index size() - 2 below in range.
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[entries.size() - 2].label, "--help, -h");
    EXPECT_EQ(entries.back().label, "--version");
    // The bound leaves out the last two entries, which were checked by their labels above.
    for (size_t i = 0; i + 2 < entries.size(); ++i) {
        const std::string& label = entries[i].label;
        // With no value in the label find gives npos, and npos - 2 is still longer than any label,
        // so substr takes the rest.
        const std::string name = label.substr(2, label.find(' ') - 2);
        const CliOptionHelp* help = FindHelp(helps, name);
        ASSERT_NE(help, nullptr) << label << " is not in the table";
        EXPECT_EQ(label, "--" + help->name + (help->value.empty() ? "" : " " + help->value));
        EXPECT_EQ(entries[i].text, help->help) << label;
    }
}

// An option the parser takes and the usage never names is one the user cannot find.
TEST(OptionHelpTest, UsageNamesEveryOption)
{
    const std::string usage = CliUsageText();
    for (const CliOptionHelp& help : CliOptionHelps()) {
        // Searches the whole usage and not just its Options part, so an option that is described
        // elsewhere in the text counts as named.
        EXPECT_TRUE(NamesOption(usage, help.name)) << "--" << help.name;
        EXPECT_FALSE(help.help.empty()) << "--" << help.name;
        EXPECT_EQ(help.help.find('{'), std::string::npos) << help.help;
    }
}

// Must give the table's wording to the letter, since the result is compared with the range for
// equality. A unit brings its own leading blank, as in " KB".
std::string Span(int low, int high, const char* unit = "")
{
    return std::to_string(low) + " to " + std::to_string(high) + unit;
}

// One row for each option that states a range, with two command lines on either side of its top
// value. The low end is compared as text but not tried on the parser.
struct Limit
{
    // Without the dashes, as the table's names are.
    const char* option;
    std::string range;                  // as the constants the parser checks give it
    std::vector<std::string> atTop;     // a line with the top value: accepted ({} to skip)
    std::vector<std::string> pastTop;   // one beyond it: refused ({} to skip)
};

// Returns just the status, so the tests do not depend on the error's wording. The pointers in argv
// refer to the strings in args, which live until the call is over. The rows leave out the program
// name, as it is added here.
ParseStatus Parse(const std::vector<std::string>& args)
{
    std::vector<const char*> argv = {"tarvolen-cli"};
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    CliOptions options;
    std::string error;
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error);
}

std::string Number(int value)
{
    return std::to_string(value);
}

// A stream prints 1.5 as "1.5", where std::to_string would give "1.500000" and match no range in
// the help. The same text serves as the argument on the command line.
std::string Decimal(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// The sweep and cache sizes are checked together (ExplainSweepRefusal, ExplainCacheRefusal):
// their single tops are not lines of their own.
std::vector<Limit> Limits()
{
    // Constants named Limit are the first value refused, so the top is one less; those named Max
    // are accepted themselves, and one more is refused. The sweep rows set the step to the end
    // value, so a single step spans the range. The chart row goes past the top in the width alone,
    // with the height at its minimum. The ratios are not whole numbers and go past the top by a
    // factor of 1.5.
    return {
        {"start", Span(0, kSweepSizeLimitMB - 1, " MB"), {}, {}},
        {"end", Span(0, kSweepSizeLimitMB - 1, " MB"),
         {"sweep", "--start", "0", "--end", Number(kSweepSizeLimitMB - 1), "--step",
          Number(kSweepSizeLimitMB - 1)},
         {"sweep", "--start", "0", "--end", Number(kSweepSizeLimitMB), "--step",
          Number(kSweepSizeLimitMB)}},
        {"step", Span(0, kSweepSizeLimitMB - 1, " MB"), {}, {}},
        {"l1", Span(1, kCacheL1LimitKB - 1, " KB"), {}, {}},
        {"l2", Span(1, kCacheL2LimitKB - 1, " KB"),
         {"cache", "--l2", Number(kCacheL2LimitKB - 1)},
         {"cache", "--l2", Number(kCacheL2LimitKB)}},
        {"repeat", Span(kRepeatMin, kRepeatMax),
         {"width", "--repeat", Number(kRepeatMax)},
         {"width", "--repeat", Number(kRepeatMax + 1)}},
        {"from", Span(kScanSizeMinKB, kScanSizeMaxKB, " KB"), {}, {}},
        {"to", Span(kScanSizeMinKB, kScanSizeMaxKB, " KB"),
         {"scan", "--to", Number(kScanSizeMaxKB)},
         {"scan", "--to", Number(kScanSizeMaxKB + 1)}},
        {"steps-per-doubling", Span(kScanStepsMin, kScanStepsMax),
         {"scan", "--steps-per-doubling", Number(kScanStepsMax)},
         {"scan", "--steps-per-doubling", Number(kScanStepsMax + 1)}},
        {"sizes", Span(kScanSizeMinKB, kScanSizeMaxKB, " KB"),
         {"latency", "--sizes", Number(kScanSizeMaxKB)},
         {"latency", "--sizes", Number(kScanSizeMaxKB + 1)}},
        {"chains", Span(kChainsMin, kChainsMax),
         {"latency", "--chains", Number(kChainsMax)},
         {"latency", "--chains", Number(kChainsMax + 1)}},
        // The thread count's top depends on the machine: ThreadsTest checks it.
        {"threads", "1 to " + Number(kThreadsPerProcessorMax) + " x the allowed processors", {},
         {}},
        {"chart-size", Span(kChartSideMin, kChartSideMax),
         {"cache", "--chart-size", Number(kChartSideMax) + "x" + Number(kChartSideMax)},
         {"cache", "--chart-size", Number(kChartSideMax + 1) + "x" + Number(kChartSideMin)}},
        {"fail-below", "above 0 and at most " + Decimal(kGateRatioMax),
         {"compare", "a.json", "b.json", "--fail-below", Decimal(kGateRatioMax)},
         {"compare", "a.json", "b.json", "--fail-below", Decimal(kGateRatioMax * 1.5)}},
        {"fail-above", "above 0 and at most " + Decimal(kGateRatioMax),
         {"compare", "a.json", "b.json", "--fail-above", Decimal(kGateRatioMax)},
         {"compare", "a.json", "b.json", "--fail-above", Decimal(kGateRatioMax * 1.5)}},
    };
}

TEST(OptionHelpTest, EachLimitIsTheOneTheParserChecks)
{
    const std::vector<CliOptionHelp> helps = CliOptionHelps();
    for (const Limit& limit : Limits()) {
        SCOPED_TRACE(std::string("--") + limit.option);
        const CliOptionHelp* help = FindHelp(helps, limit.option);
        ASSERT_NE(help, nullptr);
        // The range has to be right in its own field and also appear word for word in the help
        // sentence the user reads.
        EXPECT_EQ(help->range, limit.range);
        EXPECT_NE(help->help.find(limit.range), std::string::npos) << help->help;
        // An empty list is a row without a command line: parsing it would test a bare program name
        // and say nothing about the limit.
        if (!limit.atTop.empty()) {
            EXPECT_EQ(Parse(limit.atTop), ParseStatus::Run);
        }
        if (!limit.pastTop.empty()) {
            EXPECT_EQ(Parse(limit.pastTop), ParseStatus::Error);
        }
    }
    // Every option with a range is in the table above.
    for (const CliOptionHelp& help : helps) {
        // The reverse check: an option that gains a range in the table fails here until Limits has
        // a row for it.
        bool listed = false;
        for (const Limit& limit : Limits())
            listed = listed || help.name == limit.option;
        EXPECT_TRUE(help.range.empty() || listed)
            << "--" << help.name << " states " << help.range;
    }
}

// The man page's OPTIONS section as its .TP entries: the tag line (the options and their
// values) and the text below it, as a reader sees them (no escapes, fonts or requests).
struct PageEntry
{
    std::string tag;
    std::string text;
};

// Turns one line of troff into what the reader sees. A request such as .B loses its first word and
// keeps its arguments, or becomes empty if it has none. Then the escaped hyphen becomes a plain
// one, and font escapes and double quotes are dropped.
std::string AsText(const std::string& troffLine)
{
    std::string line = troffLine;
    if (!line.empty() && line[0] == '.') {
        const size_t space = line.find(' ');
        line = space == std::string::npos ? "" : line.substr(space + 1);
    }
    std::string text;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '-') {
            text += '-';
            ++i;
        } else if (line[i] == '\\' && i + 2 < line.size() && line[i + 1] == 'f') {
            // A font escape is three characters, a backslash, f and a letter: two are skipped here
            // and the third by the loop's own step.
            i += 2;
        } else if (line[i] != '"') {
            text += line[i];
        }
    }
    return text;
}

// Reads the page line by line and keeps what stands between the OPTIONS heading and the next .SH.
// The line after .TP is the tag, and those that follow are its text; text before the first .TP has
// no entry to go to and is dropped.
std::vector<PageEntry> ManPageOptions()
{
    std::ifstream page(TARVOLEN_MAN_PAGE);
    // An ASSERT cannot be used in a function that returns a value. An unreadable page is recorded
    // as a failure, and the empty list then fails each option as well.
    EXPECT_TRUE(page) << TARVOLEN_MAN_PAGE << " cannot be read";
    std::vector<PageEntry> entries;
    bool inside = false;
    bool tagNext = false;
    for (std::string line; std::getline(page, line);) {
        if (line.compare(0, 4, ".SH ") == 0) {
            // Tested before the new heading is looked at, so the section after OPTIONS ends the
            // reading.
            if (inside)
                break;
            inside = line == ".SH OPTIONS";
        } else if (!inside || line.compare(0, 3, ".\\\"") == 0) {
            // A comment line between .TP and its tag is passed over with tagNext still set, so it
            // is not taken for the tag.
            continue;
        } else if (line == ".TP") {
            tagNext = true;
        } else if (tagNext) {
            entries.push_back({OneLine(AsText(line)), ""});
            tagNext = false;
        } else if (!entries.empty()) {
            entries.back().text += " " + AsText(line);
        }
    }
    for (PageEntry& entry : entries)
        entry.text = OneLine(entry.text);
    return entries;
}

TEST(OptionHelpTest, ManPageDescribesEveryOptionWithItsRange)
{
    const std::vector<PageEntry> entries = ManPageOptions();
    const std::vector<CliOptionHelp> helps = CliOptionHelps();
    for (const CliOptionHelp& help : helps) {
        SCOPED_TRACE("--" + help.name);
        const PageEntry* found = nullptr;
        for (const PageEntry& entry : entries)
            if (NamesOption(entry.tag, help.name))
                found = &entry;
        // Goes on with the next option instead of ending the test, so one run lists all the
        // missing entries.
        if (found == nullptr) {
            ADD_FAILURE() << "the man page's OPTIONS have no entry for it";
            continue;
        }
        if (!help.value.empty()) {
            // The blank after the name requires something to follow it on the tag line, which is
            // where the value stands.
            EXPECT_NE(found->tag.find("--" + help.name + " "), std::string::npos)
                << "its value is missing from \"" << found->tag << "\"";
        }
        // An option without a range passes here, since an empty string is found in any text.
        EXPECT_NE(found->text.find(help.range), std::string::npos)
            << "\"" << found->text << "\" does not state " << help.range;
    }
    // And no entry for an option the program does not take.
    for (const PageEntry& entry : entries) {
        // These two are taken by the program but are not in the table, so they are let through by
        // name.
        bool known = NamesOption(entry.tag, "help") || NamesOption(entry.tag, "version");
        for (const CliOptionHelp& help : helps)
            known = known || NamesOption(entry.tag, help.name);
        EXPECT_TRUE(known) << entry.tag;
    }
}

}  // namespace
