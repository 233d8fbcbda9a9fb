// Reading tarvolen-cli's arguments: one pass from left to right, then the rules.
#include "cli/CommandLine.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <sstream>

#include "cli/FileSystem.h"
#include "cli/InputFiles.h"
#include "cli/InputRules.h"
#include "cli/text/WrappedLines.h"
#include "cli/threads/ThreadRules.h"

namespace {

// The options that take a value, and the command each belongs to (None: any test).
enum class OptionId
{
    Start,
    End,
    Step,
    L1,
    L2,
    Repeat,
    Format,
    Mmx,
    From,
    To,
    StepsPerDoubling,
    Chart,
    ChartSize,
    Threads,
    ChartStyle,
    Pages,
    Chains,
    Sizes,
    Processors,
    Nodes,
    Kernels,
    Kernel,
    Peak,
    FailBelow,
    FailAbove,
    Html,
    Placement,
    Junit,
    Textfile,
    // Must stay last: its value is the size of the array that marks which options were given,
    // indexed by the ids above.
    Count
};

// The commands an option applies to, as a set of bits.
using CommandSet = unsigned;

// One bit for each command, at the position of its enum value: value 3 gives 1 << 3 = 8. The
// values must stay below the number of bits in an unsigned.
constexpr CommandSet Only(CliCommand command)
{
    return 1u << unsigned(command);
}

// Also what IsMeasuringCommand answers from, so a command added here takes --repeat and --chart
// and counts as measuring everywhere that function is asked.
const CommandSet kMeasuring = Only(CliCommand::Sweep) | Only(CliCommand::Cache) |
                              Only(CliCommand::Width) | Only(CliCommand::Scan) |
                              Only(CliCommand::Latency) | Only(CliCommand::Loaded) |
                              Only(CliCommand::C2c) | Only(CliCommand::Bandwidth);
// numa measures too, but takes no --repeat: its matrix is one run.
const CommandSet kNuma = Only(CliCommand::Numa);
// The commands whose output is one result record (cli/ReportOutput's WriteCommandOutput):
// every measuring one; only these give the metric formats and --textfile.
const CommandSet kResultRecords = kMeasuring | kNuma;
// The commands that draw a bar for each measurement; besides compare, only these take
// --chart-style.
const CommandSet kBarCharts =
    Only(CliCommand::Sweep) | Only(CliCommand::Cache) | Only(CliCommand::Width);

// One row of the option table. The same row lets the parser find the option, decides whether a
// value follows, lets CheckCombination refuse it for other commands and supplies its help, so
// these cannot disagree.
struct KnownOption
{
    // Without the leading dashes, which the parser strips before looking it up and the messages
    // put back.
    const char* name;
    // Selects the case that stores the value and the slot that marks the option as given, so no
    // two rows may share an id.
    OptionId id;
    const char* value;  // what follows the name in the help ("N", "FILE.svg"); "" for a flag
    CommandSet appliesTo;
    bool anyMeasuring;  // "does not apply" names no owner: it is everyone's option
    bool general;       // listed under Options in --help; the others in their command's lines
    const char* help;   // "{range}" and "{default}" stand for StatedRange's and DefaultOf's text
};

// The help's placeholder doubles as the switch: "mmx" and "peak" have an empty one and are flags.
// Emptying another row's placeholder would stop the parser from reading its value.
bool TakesValue(const KnownOption& known)
{
    return known.value[0] != '\0';
}

// The command's own options first, then the general ones in the order --help lists them.
const KnownOption kOptions[] = {
    {"start", OptionId::Start, "MB", Only(CliCommand::Sweep), false, false,
     "the sweep's first size ({range}, default {default})"},
    {"end", OptionId::End, "MB", Only(CliCommand::Sweep), false, false,
     "the sweep's last size: start + n*step ({range}, default {default})"},
    {"step", OptionId::Step, "MB", Only(CliCommand::Sweep), false, false,
     "the sweep's step ({range}, default {default})"},
    {"l1", OptionId::L1, "KB", Only(CliCommand::Cache), false, false,
     "the cache test's L1 size, below the L2's ({range}, default {default})"},
    {"l2", OptionId::L2, "KB", Only(CliCommand::Cache), false, false,
     "the cache test's L2 size ({range}, default {default})"},
    {"mmx", OptionId::Mmx, "", Only(CliCommand::Width), false, false,
     "the width test's 64-bit MMX stage as well"},
    {"from", OptionId::From, "KB", Only(CliCommand::Scan), false, false,
     "the scan's smallest block ({range}, default {default})"},
    {"to", OptionId::To, "KB", Only(CliCommand::Scan), false, false,
     "the scan's largest block, lowered to what memory allows ({range}, default {default})"},
    {"steps-per-doubling", OptionId::StepsPerDoubling, "N", Only(CliCommand::Scan), false, false,
     "block sizes a doubling ({range}, default {default})"},
    {"pages", OptionId::Pages, "small|huge|both",
     Only(CliCommand::Scan) | Only(CliCommand::Latency) | Only(CliCommand::Loaded), false, false,
     "the page size of the latency chains (default small)"},
    {"chains", OptionId::Chains, "LIST", Only(CliCommand::Latency), false, false,
     "chains at once, each {range} (default {default})"},
    {"sizes", OptionId::Sizes, "KB,...",
     Only(CliCommand::Latency) | Only(CliCommand::Bandwidth) | kNuma, false, false,
     "block sizes, each {range}"},
    {"processors", OptionId::Processors, "LIST", Only(CliCommand::C2c), false, false,
     "the processors c2c measures between, two or more"},
    {"nodes", OptionId::Nodes, "LIST", kNuma, false, false,
     "the NUMA nodes numa measures between"},
    {"kernels", OptionId::Kernels, "LIST", Only(CliCommand::Bandwidth), false, false,
     "the bandwidth kernels by name, separated by commas"},
    {"kernel", OptionId::Kernel, "NAME", Only(CliCommand::Scan) | Only(CliCommand::Loaded),
     false, false, "a bandwidth kernel by name, such as copy-256 or read-64"},
    {"peak", OptionId::Peak, "", Only(CliCommand::Bandwidth), false, false,
     "the best main-memory bandwidth beside the theoretical one"},
    {"fail-below", OptionId::FailBelow, "R", Only(CliCommand::Compare), false, false,
     "exit with 1 where a judged figure's speed lies below the ratio ({range})"},
    {"fail-above", OptionId::FailAbove, "R", Only(CliCommand::Compare), false, false,
     "exit with 1 where a judged figure's speed lies above the ratio ({range})"},
    {"junit", OptionId::Junit, "FILE.xml", Only(CliCommand::Compare), false, false,
     "the gate's verdicts as JUnit XML"},
    {"html", OptionId::Html, "FILE.html", Only(CliCommand::Report), false, false,
     "the page report writes"},
    {"repeat", OptionId::Repeat, "N", kMeasuring, true, true,
     "run the test N times ({range}, default {default}; scan: each measurement, for the "
     "median; latency, loaded, c2c: each figure the median of the runs)"},
    {"threads", OptionId::Threads, "N",
     kBarCharts | Only(CliCommand::Scan) | Only(CliCommand::Bandwidth) |
         Only(CliCommand::Loaded) | kNuma,
     true, true,
     "measure in N threads at once, each with its own blocks ({range}, default {default}; "
     "the figures are the sum of all threads; scan: the copy)"},
    {"placement", OptionId::Placement, "compact|spread|LIST",
     kBarCharts | Only(CliCommand::Scan) | Only(CliCommand::Bandwidth) | Only(CliCommand::Latency) |
         Only(CliCommand::Loaded) | Only(CliCommand::C2c),
     false, true,
     "where the threads run: one shared cache after another (SMT siblings last), dealt over "
     "the caches and NUMA nodes, or the processors named (0-3,8); default the allowed "
     "processors in order"},
    {"chart", OptionId::Chart, "FILE.svg", kMeasuring | Only(CliCommand::Compare) | kNuma, true,
     true,
     "the chart as SVG: the window's bar chart, or for scan a line chart of both curves and "
     "the cache levels"},
    {"chart-size", OptionId::ChartSize, "WxH", kMeasuring | Only(CliCommand::Compare) | kNuma,
     true, true, "its size in pixels (default {default}, sides {range})"},
    {"chart-style", OptionId::ChartStyle, "readable|window", kBarCharts | Only(CliCommand::Compare),
     false, true, "the bar chart for reading (default) or with the window's own geometry"},
    {"format", OptionId::Format, "text|csv|json|openmetrics|jsonl",
     kMeasuring | Only(CliCommand::Info) | Only(CliCommand::Compare) | kNuma, true, true,
     "output on standard output (default text); openmetrics: the figures' medians for "
     "Prometheus, in bytes per second and seconds; jsonl: a JSON object a line for each figure "
     "and run, in the figure's unit (measuring commands)"},
    {"textfile", OptionId::Textfile, "DIR", kResultRecords, false, true,
     "also the OpenMetrics text as DIR/tarvolen_COMMAND.prom, replaced whole, for "
     "node_exporter's textfile collector (DIR must exist and be writable)"},
};

// Both ends are included, so callers with an exclusive limit pass it less one.
std::string Span(int low, int high, const char* unit = "")
{
    return std::to_string(low) + " to " + std::to_string(high) + unit;
}

// 10, or 2.5: a limit as the user would type it.
std::string DecimalText(double value)
{
    // A stream drops trailing zeros, where std::to_string would give 2.500000.
    std::ostringstream text;
    text << value;
    return text.str();
}

// The range each option's rule allows, as the help states it; "" for an option without one.
std::string StatedRange(OptionId id)
{
    // Text only: changing a range here changes what is stated, not what is accepted. It uses the
    // same constants as the rules so that the two stay together.
    switch (id) {
    case OptionId::Start:
    case OptionId::End:
    case OptionId::Step:   return Span(0, kSweepSizeLimitMB - 1, " MB");
    case OptionId::L1:     return Span(1, kCacheL1LimitKB - 1, " KB");
    case OptionId::L2:     return Span(1, kCacheL2LimitKB - 1, " KB");
    case OptionId::Repeat: return Span(kRepeatMin, kRepeatMax);
    case OptionId::From:
    case OptionId::To:
    case OptionId::Sizes:  return Span(kScanSizeMinKB, kScanSizeMaxKB, " KB");
    case OptionId::StepsPerDoubling: return Span(kScanStepsMin, kScanStepsMax);
    case OptionId::Threads:
        // The upper end depends on the machine, so it is stated as a product; the real count is
        // checked against the allowed processors before the run.
        return "1 to " + std::to_string(kThreadsPerProcessorMax) + " x the allowed processors";
    case OptionId::Chains: return Span(kChainsMin, kChainsMax);
    case OptionId::ChartSize: return Span(kChartSideMin, kChartSideMax);
    case OptionId::FailBelow:
    case OptionId::FailAbove: return "above 0 and at most " + DecimalText(kGateRatioMax);
    default:               return "";
    }
}

// The range each number option's rule allows, for a number too large even to be read.
std::string RangeOf(OptionId id)
{
    if (id == OptionId::Processors)
        return "processors are numbered from 0 to " + std::to_string(INT_MAX);
    // An option without a stated range, such as --nodes, still needs a limit to name in its
    // message.
    const std::string stated = StatedRange(id);
    return stated.empty() ? "a whole number within 32 bits" : stated;
}

// "1,2,4,8,16".
std::string JoinedNumbers(const std::vector<int>& numbers)
{
    std::string text;
    // The text is empty only before the first number, so the comma goes between items and never in
    // front: 1, 2, 4 becomes "1,2,4".
    for (const int number : numbers)
        text += (text.empty() ? "" : ",") + std::to_string(number);
    return text;
}

// What an option is when not given, as the help states it.
std::string DefaultOf(OptionId id)
{
    // Read from a fresh CliOptions, which is also what ParseCommandLine starts from, so the help
    // states the values really used.
    const CliOptions defaults;
    switch (id) {
    case OptionId::Start:  return std::to_string(defaults.startMB);
    case OptionId::End:    return std::to_string(defaults.endMB);
    case OptionId::Step:   return std::to_string(defaults.stepMB);
    case OptionId::L1:     return std::to_string(defaults.l1KB);
    case OptionId::L2:     return std::to_string(defaults.l2KB);
    case OptionId::Repeat: return std::to_string(defaults.repeat);
    case OptionId::From:   return std::to_string(defaults.fromKB);
    case OptionId::To:     return std::to_string(defaults.toKB);
    case OptionId::StepsPerDoubling: return std::to_string(defaults.stepsPerDoubling);
    case OptionId::Threads: return std::to_string(defaults.threads);
    case OptionId::Chains: return JoinedNumbers(defaults.chains);
    case OptionId::ChartSize:
        return std::to_string(defaults.chartWidth) + "x" + std::to_string(defaults.chartHeight);
    // An option that lands here must not have "{default}" in its help, or the field would be
    // replaced by nothing.
    default:               return "";
    }
}

// 'text' with every "{name}" replaced by 'value'.
std::string Filled(std::string text, const std::string& name, const std::string& value)
{
    const std::string field = "{" + name + "}";
    size_t at = 0;
    while ((at = text.find(field, at)) != std::string::npos) {
        text.replace(at, field.size(), value);
        // The search goes on behind the inserted value. Starting at the same place again would
        // never end if a value contained the field itself.
        at += value.size();
    }
    return text;
}

std::string HelpOf(const KnownOption& known)
{
    // A help text without one of the fields passes through that step unchanged, so the table's
    // rows may use either, both or neither.
    return Filled(Filled(known.help, "range", StatedRange(known.id)), "default",
                  DefaultOf(known.id));
}

const KnownOption* FindOption(const std::string& name)
{
    // The whole name must match: a shortened --rep is not taken for --repeat. The pointer returned
    // points into the constant table and stays valid.
    for (const KnownOption& known : kOptions)
        if (name == known.name)
            return &known;
    return nullptr;
}

// The commands by the word that names them.
const struct { const char* word; CliCommand command; } kCommands[] = {
    {"sweep", CliCommand::Sweep},
    {"cache", CliCommand::Cache},
    {"width", CliCommand::Width},
    {"info", CliCommand::Info},
    {"scan", CliCommand::Scan},
    {"compare", CliCommand::Compare},
    {"latency", CliCommand::Latency},
    {"loaded", CliCommand::Loaded},
    {"c2c", CliCommand::C2c},
    {"bandwidth", CliCommand::Bandwidth},
    {"report", CliCommand::Report},
    {"numa", CliCommand::Numa},
};

// Written by hand, in an order meant for reading. A command added to kCommands must be added here
// too, or the messages will not offer it.
const char* const kCommandList =
    "sweep, cache, width, scan, latency, loaded, c2c, bandwidth, numa, compare, report or info";

// Case matters and the whole word must match. On failure the command is left as it was, so the
// caller's None stays.
bool ParseCommandWord(const char* word, CliCommand& command)
{
    for (const auto& entry : kCommands)
        if (std::strcmp(word, entry.word) == 0) {
            command = entry.command;
            return true;
        }
    return false;
}

// "scan", "scan and loaded", "scan, latency and loaded".
std::string CommandNames(CommandSet commands)
{
    std::vector<std::string> names;
    // The names come out in the order of kCommands, whatever order the set was put together in.
    for (const auto& entry : kCommands)
        if (commands & Only(entry.command))
            names.push_back(entry.word);
    std::string text;
    // The last name is tested for after the first, so a single name gets no "and". With three
    // names the separators are nothing, ", " and " and "; with two, the second is already the
    // last.
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

// The formats only a result record gives, by the name --format takes.
const char* MetricFormatName(CliFormat format)
{
    // Null also serves as the answer "not a metric format", which the parser and CheckCombination
    // test for. A new format of this kind needs its name here to be refused where no result record
    // exists.
    switch (format) {
    case CliFormat::OpenMetrics: return "openmetrics";
    case CliFormat::Jsonl:       return "jsonl";
    default:                     return nullptr;
    }
}

// The format is untouched when the word is unknown. The same words stand in the --format row's
// help and in StoreValue's message, which must be kept in step.
bool ParseFormat(const std::string& text, CliFormat& format)
{
    if (text == "text")
        format = CliFormat::Text;
    else if (text == "csv")
        format = CliFormat::Csv;
    else if (text == "json")
        format = CliFormat::Json;
    else if (text == "openmetrics")
        format = CliFormat::OpenMetrics;
    else if (text == "jsonl")
        format = CliFormat::Jsonl;
    else
        return false;
    return true;
}

// "WxH": two whole numbers of pixels within the chart limits.
bool ParseChartSize(const std::string& text, int& width, int& height)
{
    // Split at the first x: "640x480" gives "640" and "480". In "1x2x3" the rest is "2x3", which
    // is no whole number, so it is refused; an empty side is refused the same way.
    const size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    // Read into locals so that the caller's width and height change together or not at all.
    int w = 0;
    int h = 0;
    if (!ParseWholeNumber(text.substr(0, x).c_str(), w) ||
        !ParseWholeNumber(text.substr(x + 1).c_str(), h) || w < kChartSideMin ||
        w > kChartSideMax || h < kChartSideMin || h > kChartSideMax)
        return false;
    width = w;
    height = h;
    return true;
}

// A list's items, split at commas; false when an item is empty.
bool SplitList(const std::string& text, std::vector<std::string>& items)
{
    // On failure the items before the empty one are left in the list, so callers use it only when
    // the result is true.
    items.clear();
    size_t begin = 0;
    for (;;) {
        const size_t comma = text.find(',', begin);
        const size_t end = comma == std::string::npos ? text.size() : comma;
        // Catches every empty item. In "1,,2" the second starts at 2 and the next comma is at 2;
        // after the trailing comma of "1," the start equals the text's length. An empty text fails
        // in the first round.
        if (end == begin)
            return false;
        items.push_back(text.substr(begin, end - begin));
        if (comma == std::string::npos)
            return true;
        begin = comma + 1;
    }
}

// A list of whole numbers, each within low .. high.
bool StoreNumberList(const KnownOption& known, const std::string& value, int low, int high,
                     std::vector<int>& numbers, std::string& error)
{
    // The list is filled as the items are read, so after a failure it may hold the first few. That
    // does no harm because an error ends the parsing.
    const std::string option = std::string("--") + known.name;
    std::vector<std::string> items;
    if (!SplitList(value, items)) {
        error = option + ": \"" + value + "\" is not a list of numbers separated by commas";
        return false;
    }
    // A list given replaces the default, as for --chains, rather than adding to it.
    numbers.clear();
    for (const std::string& item : items) {
        int number = 0;
        const WholeNumberRead read = ReadWholeNumber(item.c_str(), number);
        if (read == WholeNumberRead::NotANumber) {
            error = option + ": \"" + item + "\" is not a whole number";
            return false;
        }
        // A negative number gets its own message where the range starts at 0 or above; one too far
        // below zero to be read is caught by the next test.
        if (read == WholeNumberRead::Read && number < 0 && low >= 0) {
            error = option + ": " + item + " is negative (" + RangeOf(known.id) + ")";
            return false;
        }
        // OutOfRange has to be asked for itself: the number is then still 0, which is within the
        // range of an option such as --nodes.
        if (read == WholeNumberRead::OutOfRange || number < low || number > high) {
            error = option + ": " + item + " is out of range (" + RangeOf(known.id) + ")";
            return false;
        }
        numbers.push_back(number);
    }
    return true;
}

// A ratio for the regression gate: digits with an optional decimal point, in (0, 10].
bool ParseGateRatio(const std::string& text, double& ratio)
{
    // Only digits and points are let through, so signs, exponents, hexadecimal and words like
    // "inf" never reach strtod.
    size_t digits = 0;
    size_t points = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++points;
        else
            return false;
    }
    // At least one digit refuses "" and ".", and at most one point refuses "1.2.3"; ".5" and "5."
    // are accepted.
    if (digits == 0 || points > 1 || text.size() > 32)
        return false;
    const double read = std::strtod(text.c_str(), nullptr);
    // Zero is refused because CheckCombination reads 0 as no gate given. The caller's ratio is
    // written only after this test.
    if (!(read > 0 && read <= kGateRatioMax))
        return false;
    ratio = read;
    return true;
}

// The options whose value is a word, a file name, a list or a ratio; false when 'known' takes
// a whole number instead.
bool StoreTextValue(const KnownOption& known, const std::string& value, CliOptions& options,
                    std::string& error, bool& stored)
{
    // Two answers: the return value says whether the option was dealt with here, 'stored' whether
    // its value was accepted. The latter comes from the error text, so the error must be empty on
    // entry; the parser clears it and stops at the first one.
    const std::string option = std::string("--") + known.name;
    stored = false;
    switch (known.id) {
    case OptionId::ChartStyle:
        if (value == "readable")
            options.chartStyle = ChartStyle::Readable;
        else if (value == "window")
            options.chartStyle = ChartStyle::Window;
        else
            error = option + ": \"" + value + "\" is not one of readable, window";
        break;
    case OptionId::Pages:
        if (value == "small")
            options.pages = PageChoice::Small;
        else if (value == "huge")
            options.pages = PageChoice::Huge;
        else if (value == "both")
            options.pages = PageChoice::Both;
        else
            error = option + ": \"" + value + "\" is not one of small, huge, both";
        break;
    case OptionId::Chains:
        // The result is dropped on purpose: a refusal leaves its text in 'error', which decides at
        // the end. The same holds for --sizes and --nodes.
        StoreNumberList(known, value, kChainsMin, kChainsMax, options.chains, error);
        break;
    case OptionId::Sizes:
        StoreNumberList(known, value, kScanSizeMinKB, kScanSizeMaxKB, options.sizesKB, error);
        break;
    case OptionId::Processors:
        error = ParseProcessorList(option, value, options.processors,
                                   option + ": \"" + value + "\" is not a list of processors like 0-3,8");
        // Counted only when the list could be read, so that the message about a malformed list is
        // not overwritten.
        if (error.empty() && options.processors.size() < 2)
            error = option + " needs two processors or more";
        break;
    case OptionId::Nodes:
        // Any number from 0 up is accepted here; this step does not ask whether the machine has
        // such a node.
        StoreNumberList(known, value, 0, INT_MAX, options.nodes, error);
        break;
    case OptionId::Kernels:
        // Only the form of the list is checked, not whether a kernel of that name exists.
        if (!SplitList(value, options.kernels))
            error = option + ": \"" + value + "\" is not a list of kernel names separated by commas";
        break;
    case OptionId::Kernel:
        if (value.empty())
            error = option + " needs a kernel name";
        else
            options.kernel = value;
        break;
    case OptionId::FailBelow:
    case OptionId::FailAbove:
        // One case for both ends of the gate: the id picks the field that is written, and the
        // range in the message comes from the table's rule.
        if (!ParseGateRatio(value, known.id == OptionId::FailBelow ? options.failBelow
                                                                  : options.failAbove))
            error = option + ": \"" + value + "\" is not a ratio " + StatedRange(known.id);
        break;
    case OptionId::Placement:
        error = ParsePlacement(value, options.placement);
        break;
    case OptionId::Html:
    case OptionId::Junit:
        // "--html=" arrives as an empty value. Stored, it would look later as if the option had
        // not been given, so it is refused here.
        if (value.empty())
            error = option + " needs a file name";
        else
            (known.id == OptionId::Html ? options.htmlPath : options.junitPath) = value;
        break;
    case OptionId::Textfile:
        if (value.empty())
            error = option + " needs a folder";
        else
            options.textfileDir = value;
        break;
    case OptionId::Threads:
        // "all" is the one word --threads takes. Anything else returns false, and StoreValue then
        // reads it as a number.
        if (value != "all")
            return false;
        // The thread count itself keeps its default here; whoever uses it must look at allThreads
        // first.
        options.allThreads = true;
        options.threadsGiven = true;
        break;
    default:
        return false;
    }
    // An option handled above leaves an error or a stored value, never both.
    stored = error.empty();
    return true;
}

// Stores one option's value; false with the error set when the value is not acceptable.
bool StoreValue(const KnownOption& known, const std::string& value, CliOptions& options,
                std::string& error)
{
    // Values that are not numbers are tried first; what remains must be a whole number. Apart from
    // fitting an int, a number's range is not checked here: "--repeat 0" is stored and refused
    // later by CheckCombination.
    bool stored = false;
    if (StoreTextValue(known, value, options, error, stored))
        return stored;
    if (known.id == OptionId::Format) {
        if (ParseFormat(value, options.format))
            return true;
        error = "--format: \"" + value + "\" is not one of text, csv, json, openmetrics, jsonl";
        return false;
    }
    if (known.id == OptionId::Chart) {
        // An empty path stands for no chart in the later checks, so it cannot be accepted as a
        // file name.
        if (!value.empty()) {
            options.chartPath = value;
            return true;
        }
        error = "--chart needs a file name";
        return false;
    }
    if (known.id == OptionId::ChartSize) {
        if (ParseChartSize(value, options.chartWidth, options.chartHeight))
            return true;
        error = "--chart-size: \"" + value + "\" is not WIDTHxHEIGHT with each side " +
                std::to_string(kChartSideMin) + " to " + std::to_string(kChartSideMax) +
                " pixels";
        return false;
    }
    int number = 0;
    switch (ReadWholeNumber(value.c_str(), number)) {
    case WholeNumberRead::Read:
        break;
    case WholeNumberRead::OutOfRange:
        // Only a sign and digits get here: the value is safe to show as it is.
        error = std::string("--") + known.name + ": " + value + " is out of range (" +
                RangeOf(known.id) + ")";
        return false;
    case WholeNumberRead::NotANumber:
        error = std::string("--") + known.name + ": \"" + value + "\" is not a whole number";
        return false;
    }
    // Each option that takes a number needs its case here. One without would be accepted by the
    // parser and its number dropped without a word.
    switch (known.id) {
    case OptionId::Start:  options.startMB = number; break;
    case OptionId::End:    options.endMB = number; break;
    case OptionId::Step:   options.stepMB = number; break;
    case OptionId::L1:     options.l1KB = number; break;
    case OptionId::L2:     options.l2KB = number; break;
    case OptionId::Repeat: options.repeat = number; break;
    case OptionId::From:   options.fromKB = number; break;
    case OptionId::To:     options.toKB = number; break;
    case OptionId::StepsPerDoubling: options.stepsPerDoubling = number; break;
    case OptionId::Threads:
        options.threads = number;
        options.threadsGiven = true;
        break;
    default: break;
    }
    return true;
}

// Sets the option that stands alone, without a value.
void StoreFlag(const KnownOption& known, CliOptions& options)
{
    // Each option with an empty placeholder in the table needs a case here, or giving it has no
    // effect.
    switch (known.id) {
    case OptionId::Mmx: options.mmx = true; break;
    case OptionId::Peak: options.peak = true; break;
    default: break;
    }
}

// The rules that need the whole line: options of another test, the sizes, the repeat count.
bool CheckCombination(const CliOptions& options, const bool (&given)[int(OptionId::Count)],
                      std::string& error)
{
    // Without a command no option can be judged, so this comes first. The order of the rules after
    // it decides which message the user sees when several are broken; the first one ends the
    // check.
    if (options.command == CliCommand::None) {
        error = std::string("no command given: use ") + kCommandList + " (see --help)";
        return false;
    }
    // Goes through the table, not the command line, so with two misplaced options the one listed
    // first in kOptions is named.
    for (const KnownOption& known : kOptions) {
        if (!given[int(known.id)])
            continue;
        // For "cache --start 5" the sweep's bit is not in common with the cache's, and the message
        // reads "--start does not apply to cache (it belongs to sweep)". This comes before the
        // size rules, which would look at values the command does not use.
        if ((known.appliesTo & Only(options.command)) == 0) {
            error = std::string("--") + known.name + " does not apply to " +
                    CliCommandName(options.command);
            if (!known.anyMeasuring)
                error += " (it belongs to " + CommandNames(known.appliesTo) + ")";
            return false;
        }
    }
    // The table allows --format for info and compare as well, so the two formats that need a
    // result record have to be refused for them separately.
    if (MetricFormatName(options.format) && (kResultRecords & Only(options.command)) == 0) {
        error = std::string("--format ") + MetricFormatName(options.format) +
                " does not apply to " + CliCommandName(options.command) + " (it belongs to " +
                CommandNames(kResultRecords) + "): use text, csv or json";
        return false;
    }
    // --threads with a number applies to more commands than the word "all" does, a difference the
    // table's set cannot express.
    if (options.allThreads && options.command != CliCommand::Bandwidth &&
        options.command != CliCommand::Loaded && options.command != CliCommand::Numa) {
        error = std::string("--threads all applies to bandwidth and loaded (and numa), not to ") +
                CliCommandName(options.command) + ": give a number";
        return false;
    }
    // At most one branch is taken, and an empty text means the rule is kept. Compare's file count
    // is tested in the condition itself, so a compare with enough files goes on to the --junit
    // rule; report asks for its files before its page.
    if (options.command == CliCommand::Sweep)
        error = ExplainSweepRefusal(options.startMB, options.endMB, options.stepMB);
    else if (options.command == CliCommand::Cache)
        error = ExplainCacheRefusal(options.l1KB, options.l2KB);
    else if (options.command == CliCommand::Scan)
        error = ExplainScanRefusal(options.fromKB, options.toKB, options.stepsPerDoubling);
    else if (options.command == CliCommand::Numa && options.sizesKB.size() > 2)
        error = "--sizes: numa takes two sizes at most: the latency block and the bandwidth working set (KB)";
    else if (options.command == CliCommand::Compare && options.files.size() < 2)
        error = "compare needs two report files or more: compare A.json B.json [C.json ...]";
    else if (!options.junitPath.empty() && options.failBelow == 0 && options.failAbove == 0)
        error = "--junit writes the gate's verdicts: give --fail-below R or --fail-above R";
    else if (options.command == CliCommand::Report && options.files.empty())
        error = "report needs one report file or more: report A.json ... --html FILE.html";
    else if (options.command == CliCommand::Report && options.htmlPath.empty())
        error = "report needs --html FILE.html: the page to write";
    if (!error.empty())
        return false;
    // The repeat count was stored unchecked, so this is where its range is enforced. The default
    // passes here as well and must lie within the limits.
    if (options.repeat < kRepeatMin || options.repeat > kRepeatMax) {
        error = "--repeat: " + std::to_string(options.repeat) + " is out of range (" +
                std::to_string(kRepeatMin) + " to " + std::to_string(kRepeatMax) + ")";
        return false;
    }
    return true;
}

}  // namespace

// Takes one optional sign and then digits up to the end of the text; spaces before or after make
// it no number. 'value' is written only for Read, so callers keep what they had otherwise.
WholeNumberRead ReadWholeNumber(const char* text, int& value)
{
    if (text == nullptr)
        return WholeNumberRead::NotANumber;
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // A digit must follow the sign directly, which refuses "", "-" and "+-5".
    if (*p < '0' || *p > '9')
        return WholeNumberRead::NotANumber;
    // The magnitude stops growing past INT_MAX + 1 (INT_MIN's), but every digit is looked at:
    // a long run of digits with a letter after it is no number at all.
    long long magnitude = 0;
    // The largest value that may still grow is 2147483648, so the result is at most 21474836489,
    // far within a long long. "99999999999" stops growing at 9999999999, which is already enough
    // to count as out of range.
    for (; *p >= '0' && *p <= '9'; ++p)
        if (magnitude <= static_cast<long long>(INT_MAX) + 1)
            magnitude = magnitude * 10 + (*p - '0');
    if (*p != '\0')
        return WholeNumberRead::NotANumber;
    // The sign is applied before the range is tested because the two ends differ by one:
    // -2147483648 is read, 2147483648 is out of range.
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX || signedValue < INT_MIN)
        return WholeNumberRead::OutOfRange;
    value = static_cast<int>(signedValue);
    return WholeNumberRead::Read;
}

// For callers that need no difference between text that is no number and a number too large.
bool ParseWholeNumber(const char* text, int& value)
{
    return ReadWholeNumber(text, value) == WholeNumberRead::Read;
}

// Options may stand before or after the command word, so each is stored as it comes and the
// question whether it fits the command waits for CheckCombination. The first error ends the pass,
// and 'options' may then be partly filled.
ParseStatus ParseCommandLine(int argc, const char* const* argv, CliOptions& options,
                             std::string& error)
{
    // Starts from the defaults even when the caller passes an object used before.
    options = CliOptions();
    error.clear();
    // Marks what was really given. The stored values cannot tell this, since a user may type the
    // default, and both the repeat test and CheckCombination depend on it.
    bool given[int(OptionId::Count)] = {};

    for (int i = 1; i < argc; ++i) {
        // Tested before the std::string is made, which must not be built from a null pointer.
        if (argv[i] == nullptr) {
            error = "argument " + std::to_string(i) + " is missing";
            return ParseStatus::Error;
        }
        const std::string arg = argv[i];
        // Sees only a --format already read. "--format jsonl --help" is refused, while "--help
        // --format jsonl" prints the help, because help returns at once.
        if ((arg == "-h" || arg == "--help" || arg == "--version") && MetricFormatName(options.format)) {
            error = std::string("--format ") + MetricFormatName(options.format) + " does not apply to " +
                    arg + ": it prints text";
            return ParseStatus::Error;
        }
        if (arg == "-h")
            return ParseStatus::Help;
        // A bare "--" is too short for this branch and ends up as an unknown option below.
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            // The first equals sign divides name from value, so "--chart=a=b.svg" has the value
            // "a=b.svg". In "--start=5" the sign is at 7, and 7 - 2 = 5 characters from position 2
            // give "start".
            const size_t equals = arg.find('=');
            const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos
                                                                               : equals - 2);
            const bool hasInlineValue = equals != std::string::npos;
            // Answered here because neither is in kOptions. Arguments further right are not looked
            // at, but an error further left has already been reported.
            if (name == "help" || name == "version") {
                if (hasInlineValue) {
                    error = "--" + name + " takes no value";
                    return ParseStatus::Error;
                }
                return name == "help" ? ParseStatus::Help : ParseStatus::Version;
            }
            const KnownOption* known = FindOption(name);
            if (known == nullptr) {
                error = "unknown option --" + name + " (see --help)";
                return ParseStatus::Error;
            }
            // A repeated option is refused even with the same value, in either spelling, rather
            // than letting the last one win.
            if (given[int(known->id)]) {
                error = "--" + name + " is given more than once";
                return ParseStatus::Error;
            }
            given[int(known->id)] = true;
            if (!TakesValue(*known)) {
                if (hasInlineValue) {
                    error = "--" + name + " takes no value";
                    return ParseStatus::Error;
                }
                StoreFlag(*known, options);
                continue;
            }
            std::string value;
            if (hasInlineValue) {
                // May be empty, as in "--chart="; StoreValue decides whether that is acceptable.
                value = arg.substr(equals + 1);
            } else if (i + 1 < argc && argv[i + 1] != nullptr) {
                // The next argument is taken as it is, even with a leading dash, so "--start -5"
                // reaches the number rules as -5. Advancing i keeps it from being read again as an
                // argument of its own.
                value = argv[++i];
            } else {
                error = "--" + name + " needs a value";
                return ParseStatus::Error;
            }
            if (!StoreValue(*known, value, options, error))
                return ParseStatus::Error;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // Reached by "-x" and by "--". A single "-" is not an option here and goes on as a
            // file or a command word.
            error = "unknown option " + arg + " (see --help)";
            return ParseStatus::Error;
        } else if (options.command == CliCommand::Compare ||
                   options.command == CliCommand::Report) {
            // Once compare or report is read, every further word is a file, even one that is also
            // a command's name. A file put before the command word is taken for a command instead
            // and refused.
            options.files.push_back(arg);
        } else {
            CliCommand command = CliCommand::None;
            // The same unknown word gets one of two messages: an unexpected argument when a
            // command is already set, otherwise an unknown command with the list of those there
            // are.
            if (!ParseCommandWord(arg.c_str(), command)) {
                if (options.command != CliCommand::None)
                    error = "unexpected argument \"" + arg + "\" after " +
                            CliCommandName(options.command) + " (see --help)";
                else
                    error = "unknown command \"" + arg + "\": use " + kCommandList;
                return ParseStatus::Error;
            }
            // A second command word is refused even if it repeats the first.
            if (options.command != CliCommand::None) {
                error = std::string("only one command at a time: \"") + arg + "\" after \"" +
                        CliCommandName(options.command) + "\"";
                return ParseStatus::Error;
            }
            options.command = command;
        }
    }
    return CheckCombination(options, given, error) ? ParseStatus::Run : ParseStatus::Error;
}

// The one place where the textfile's name is made, so the check before the run and any other
// caller mean the same file. For the folder "metrics" and numa it is "metrics/tarvolen_numa.prom".
std::string TextfilePath(const CliOptions& options)
{
    if (options.textfileDir.empty())
        return "";
    // Reading the last character relies on the test above, as an empty string has none. A folder
    // typed with its separator gets no second one.
    const char last = options.textfileDir.back();
    const bool separated = last == '/' || last == '\\';
    return options.textfileDir + (separated ? "" : "/") + "tarvolen_" +
           CliCommandName(options.command) + ".prom";
}

// False for numa, which is kept out of the set because it takes no --repeat.
bool IsMeasuringCommand(CliCommand command)
{
    return (kMeasuring & Only(command)) != 0;
}

// The words are literals, so the pointer stays valid. A command that is not in the table, such as
// None, gives "" and not null, and callers can join it to a text without a test.
const char* CliCommandName(CliCommand command)
{
    for (const auto& entry : kCommands)
        if (entry.command == command)
            return entry.word;
    return "";
}

namespace {

// The width of whole lines, indentation included: an option's help has 80 - 24 = 56 characters a
// line.
const size_t kUsageWidth = 80;
const size_t kDescriptionColumn = 8;  // a command's description
const size_t kHelpColumn = 24;        // an option's help

// 'text' broken to the usage's width, each line indented to 'column'.
std::string Indented(const std::string& text, size_t column)
{
    std::string lines;
    for (const std::string& line : WrappedLines(text, kUsageWidth - column))
        lines += std::string(column, ' ') + line + "\n";
    return lines;
}

// A command's synopsis, given as it is laid out, and its description below it: each part
// from a line of its own, so that the defaults and limits stand together.
std::string CommandLines(const std::string& synopsis, std::initializer_list<std::string> parts)
{
    // The synopsis is not wrapped. A long one, like scan's, carries its own line break and the
    // spaces that align its second line.
    std::string lines = "  " + synopsis + "\n";
    for (const std::string& part : parts)
        lines += Indented(part, kDescriptionColumn);
    return lines;
}

// An option under Options: "--name VALUE", its help beside it or, when the two do not fit
// side by side, below.
std::string OptionLines(const std::string& label, const std::string& help)
{
    // "  --threads N" has 13 characters and gets 11 spaces to reach column 24. "  --placement
    // compact|spread|LIST" has 33, so its help starts on the next line; so would a head of exactly
    // 24, which would leave no space between.
    std::string head = "  " + label;
    head += head.size() < kHelpColumn ? std::string(kHelpColumn - head.size(), ' ')
                                      : "\n" + std::string(kHelpColumn, ' ');
    // The head already reaches the help's column, so the first line's indentation is cut off and
    // the following lines keep theirs. The help must not be empty: with no line to cut from,
    // substr would throw.
    return head + Indented(help, kHelpColumn).substr(kHelpColumn);
}

std::string MiB(size_t bytes)
{
    // Whole MiB, rounded down, so limits that are not multiples of one would be understated.
    return std::to_string(bytes / (1024 * 1024)) + " MiB";
}

std::string UsageCommands()
{
    // Defaults and limits are taken from DefaultOf, StatedRange and the rules' constants rather
    // than typed in, but the synopses are written by hand. An option added to a command's row in
    // kOptions has to be added to its synopsis here as well.
    return "Commands:\n" +
           CommandLines("sweep [--start MB] [--end MB] [--step MB]",
                        {"fill rate of freshly allocated blocks from start to end MB",
                         "(defaults " +
                            DefaultOf(OptionId::Start) + ", " + DefaultOf(OptionId::End) +
                            ", " + DefaultOf(OptionId::Step) +
                            "; start + n*step = end, at most " + std::to_string(kSweepMaxSizes) +
                            " sizes, end below " + std::to_string(kSweepSizeLimitMB) + ")"}) +
           CommandLines("cache [--l1 KB] [--l2 KB]",
                        {"ping-pong copies at the L1, L2 and 32 x L2 sizes",
                         "(defaults " +
                            DefaultOf(OptionId::L1) + ", " + DefaultOf(OptionId::L2) +
                            "; 0 < L1 < L2, L1 < " + std::to_string(kCacheL1LimitKB) +
                            ", L2 < " + std::to_string(kCacheL2LimitKB) + ")"}) +
           CommandLines("width [--mmx]",
                        {"copies of 2 MB in 8-, 16-, 32-bit (and 64-bit MMX) elements"}) +
           CommandLines("scan [--from KB] [--to KB] [--steps-per-doubling N]\n"
                        "       [--pages small|huge|both] [--kernel NAME]",
                        {"copy bandwidth (the ping-pong kernel, or --kernel's) and load latency "
                         "(a random chain, in small pages, huge pages or both: the TLB's share) "
                         "at each block size; the cache levels they show",
                         "(defaults " +
                            DefaultOf(OptionId::From) + ", " + DefaultOf(OptionId::To) + ", " +
                            DefaultOf(OptionId::StepsPerDoubling) + "; sizes " +
                            StatedRange(OptionId::From) +
                            ", the top lowered to what memory allows; " +
                            StatedRange(OptionId::StepsPerDoubling) + " steps)"}) +
           CommandLines("latency [--chains LIST] [--sizes KB,...] [--pages small|huge|both]",
                        {"load latency with " + StatedRange(OptionId::Chains) +
                             " independent chains at once",
                         "(default " + DefaultOf(OptionId::Chains) +
                             ") and the misses the core keeps in flight"}) +
           CommandLines("loaded [--threads N|all] [--kernel NAME] [--pages small|huge|both]",
                        {"main-memory latency while the other threads stream, from full load to "
                         "long pauses between bursts"}) +
           CommandLines("c2c [--processors LIST]",
                        {"the one-way latency of a cache line between each pair of processors"}) +
           CommandLines("bandwidth [--kernels LIST] [--sizes KB,...] [--threads N|all] [--peak]",
                        {"read, write, copy, non-temporal and mixed kernels at each cache level "
                         "and in main memory, in bytes moved and bytes on the memory bus"}) +
           CommandLines("numa [--nodes LIST] [--sizes KB[,KB]] [--threads N|all]",
                        {"idle latency (one thread, a random chain) and read bandwidth (every "
                         "processor of the node, or N) from each NUMA node's processors to each "
                         "node's memory, and each over the row's local node; --sizes: the "
                         "latency block and the bandwidth working set (defaults from the "
                         "last-level cache)"}) +
           CommandLines("compare A.json B.json [C.json ...] [--fail-below R] [--fail-above R]",
                        {"the ratios B/A of two reports of the same test and parameters, any "
                        "command's: each figure (latency, rate, ...) paired by its name and "
                        "labels (size, kernel, threads, nodes, ...), the medians of its runs "
                        "with a bootstrap interval and a verdict by which way it is better; "
                        "three or more: each report against the group's median and its "
                        "outliers; --fail-below and --fail-above (0 < R <= " +
                            DecimalText(kGateRatioMax) +
                            ") exit with 1 where a judged figure's speed lies beyond the ratio "
                            "(in a group, a report's speed against the group's median);",
                         "--junit FILE.xml writes the gate's verdicts as JUnit XML, a test case "
                         "per figure (a group: per report and figure; with a gate only)"}) +
           CommandLines("report A.json [B.json ...] --html FILE.html",
                        {"the reports, their charts and their comparison as one HTML page",
                         "(compare and report read at most " +
                            MiB(JsonLimits().maxBytes) + " a file, " + MiB(kInputBytesTotal) +
                            " and " + std::to_string(kInputValuesTotal / 1000000) +
                            " million values in all; a pipe may stay silent for " +
                            std::to_string(files::kInputSilenceSeconds) + " s)"}) +
           "  info  the processor's caches, MMX and the clocks\n";
}

std::string UsageOptions()
{
    std::string text = "Options:\n";
    // Only the general options are listed here; those of a single command appear in its synopsis.
    // --help and --version are added by hand because the parser handles them outside the table.
    for (const KnownOption& known : kOptions)
        if (known.general)
            text += OptionLines(std::string("--") + known.name +
                                    (TakesValue(known) ? std::string(" ") + known.value : ""),
                                HelpOf(known));
    return text + OptionLines("--help, -h", "this text") +
           OptionLines("--version", "the program's version");
}

std::string UsageText()
{
    // The paragraphs here are broken by hand to the usage's width. The exit codes described at the
    // end must be kept in step with the constants in cli/CliExit.h.
    return "Usage: tarvolen-cli COMMAND [OPTIONS]\n"
           "\n"
           "Runs Tarvolen's memory measurements from the console, with the same kernels,\n"
           "texts and rate rule as the window program.\n"
           "\n" +
           UsageCommands() + "\n" + UsageOptions() +
           "\n"
           "Progress lines and warnings go to standard error. A file written is replaced\n"
           "only once complete, and never one that is read. Exit codes: 0 done (also\n"
           "when a pipe's reader stops early, as \"| head\" does); 1 a memory block or\n"
           "the memory ran out, a thread could not be started, or the report, chart,\n"
           "page, JUnit file or textfile could not be written; 2 bad input, an output\n"
           "refused or a file that cannot be read (nothing run).\n";
}

}  // namespace

const char* CliUsageText()
{
    // Static because the caller gets a pointer into the string: it is built on the first call and
    // must live on after the return.
    static const std::string text = UsageText();
    return text.c_str();
}

std::vector<CliOptionHelp> CliOptionHelps()
{
    std::vector<CliOptionHelp> helps;
    // Takes every row, including the options that --help shows only in a command's synopsis, with
    // the fields in the help already filled in.
    for (const KnownOption& known : kOptions)
        helps.push_back({known.name, known.value, StatedRange(known.id), HelpOf(known)});
    return helps;
}
