// Reading tarvolen-cli's arguments: one pass from left to right, then the rules.
#include "cli/CommandLine.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "cli/InputRules.h"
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
    Count
};

// The commands an option applies to, as a set of bits.
using CommandSet = unsigned;

constexpr CommandSet Only(CliCommand command)
{
    return 1u << unsigned(command);
}

const CommandSet kMeasuring = Only(CliCommand::Sweep) | Only(CliCommand::Cache) |
                              Only(CliCommand::Width) | Only(CliCommand::Scan) |
                              Only(CliCommand::Latency) | Only(CliCommand::Loaded) |
                              Only(CliCommand::C2c) | Only(CliCommand::Bandwidth);
// numa measures too, but takes no --repeat: its matrix is one run.
const CommandSet kNuma = Only(CliCommand::Numa);
// The commands whose output is one result record (cli/ReportOutput's WriteCommandOutput):
// every measuring one; only these give the metric formats and --textfile.
const CommandSet kResultRecords = kMeasuring | kNuma;
const CommandSet kBarCharts =
    Only(CliCommand::Sweep) | Only(CliCommand::Cache) | Only(CliCommand::Width);

struct KnownOption
{
    const char* name;
    OptionId id;
    bool takesValue;
    CommandSet appliesTo;
    bool anyMeasuring;  // "does not apply" names no owner: it is everyone's option
};

const KnownOption kOptions[] = {
    {"start", OptionId::Start, true, Only(CliCommand::Sweep), false},
    {"end", OptionId::End, true, Only(CliCommand::Sweep), false},
    {"step", OptionId::Step, true, Only(CliCommand::Sweep), false},
    {"l1", OptionId::L1, true, Only(CliCommand::Cache), false},
    {"l2", OptionId::L2, true, Only(CliCommand::Cache), false},
    {"repeat", OptionId::Repeat, true, kMeasuring, true},
    {"format", OptionId::Format, true,
     kMeasuring | Only(CliCommand::Info) | Only(CliCommand::Compare) | kNuma, true},
    {"mmx", OptionId::Mmx, false, Only(CliCommand::Width), false},
    {"from", OptionId::From, true, Only(CliCommand::Scan), false},
    {"to", OptionId::To, true, Only(CliCommand::Scan), false},
    {"steps-per-doubling", OptionId::StepsPerDoubling, true, Only(CliCommand::Scan), false},
    {"chart", OptionId::Chart, true, kMeasuring | Only(CliCommand::Compare) | kNuma, true},
    {"chart-size", OptionId::ChartSize, true, kMeasuring | Only(CliCommand::Compare) | kNuma, true},
    {"threads", OptionId::Threads, true,
     kBarCharts | Only(CliCommand::Scan) | Only(CliCommand::Bandwidth) |
         Only(CliCommand::Loaded) | kNuma,
     true},
    {"chart-style", OptionId::ChartStyle, true, kBarCharts | Only(CliCommand::Compare), false},
    {"pages", OptionId::Pages, true,
     Only(CliCommand::Scan) | Only(CliCommand::Latency) | Only(CliCommand::Loaded), false},
    {"chains", OptionId::Chains, true, Only(CliCommand::Latency), false},
    {"sizes", OptionId::Sizes, true, Only(CliCommand::Latency) | Only(CliCommand::Bandwidth) | kNuma,
     false},
    {"processors", OptionId::Processors, true, Only(CliCommand::C2c), false},
    {"kernels", OptionId::Kernels, true, Only(CliCommand::Bandwidth), false},
    {"kernel", OptionId::Kernel, true, Only(CliCommand::Scan) | Only(CliCommand::Loaded),
     false},
    {"peak", OptionId::Peak, false, Only(CliCommand::Bandwidth), false},
    {"fail-below", OptionId::FailBelow, true, Only(CliCommand::Compare), false},
    {"fail-above", OptionId::FailAbove, true, Only(CliCommand::Compare), false},
    {"html", OptionId::Html, true, Only(CliCommand::Report), false},
    {"junit", OptionId::Junit, true, Only(CliCommand::Compare), false},
    {"placement", OptionId::Placement, true,
     kBarCharts | Only(CliCommand::Scan) | Only(CliCommand::Bandwidth) | Only(CliCommand::Latency) |
         Only(CliCommand::Loaded) | Only(CliCommand::C2c),
     false},
    {"nodes", OptionId::Nodes, true, kNuma, false},
    {"textfile", OptionId::Textfile, true, kResultRecords, false},
};

std::string Span(int low, int high, const char* unit = "")
{
    return std::to_string(low) + " to " + std::to_string(high) + unit;
}

// The range each number option's rule allows, for a number too large even to be read.
std::string RangeOf(OptionId id)
{
    switch (id) {
    case OptionId::Start:
    case OptionId::End:
    case OptionId::Step:   return Span(0, kSweepSizeLimitMB - 1, " MB");
    case OptionId::L1:     return Span(1, kCacheL1LimitKB - 1, " KB");
    case OptionId::L2:     return Span(1, kCacheL2LimitKB - 1, " KB");
    case OptionId::Repeat: return Span(kRepeatMin, kRepeatMax);
    case OptionId::From:
    case OptionId::To:     return Span(kScanSizeMinKB, kScanSizeMaxKB, " KB");
    case OptionId::StepsPerDoubling: return Span(kScanStepsMin, kScanStepsMax);
    case OptionId::Threads:
        return "1 to " + std::to_string(kThreadsPerProcessorMax) + " x the allowed processors";
    case OptionId::Chains: return Span(kChainsMin, kChainsMax);
    case OptionId::Sizes:  return Span(kScanSizeMinKB, kScanSizeMaxKB, " KB");
    case OptionId::Processors: return "processors are numbered from 0 to " + std::to_string(INT_MAX);
    default:               return "a whole number within 32 bits";
    }
}

const KnownOption* FindOption(const std::string& name)
{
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

const char* const kCommandList =
    "sweep, cache, width, scan, latency, loaded, c2c, bandwidth, numa, compare, report or info";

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
    for (const auto& entry : kCommands)
        if (commands & Only(entry.command))
            names.push_back(entry.word);
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

// The formats only a result record gives, by the name --format takes.
const char* MetricFormatName(CliFormat format)
{
    switch (format) {
    case CliFormat::OpenMetrics: return "openmetrics";
    case CliFormat::Jsonl:       return "jsonl";
    default:                     return nullptr;
    }
}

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
    const size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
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
    items.clear();
    size_t begin = 0;
    for (;;) {
        const size_t comma = text.find(',', begin);
        const size_t end = comma == std::string::npos ? text.size() : comma;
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
    const std::string option = std::string("--") + known.name;
    std::vector<std::string> items;
    if (!SplitList(value, items)) {
        error = option + ": \"" + value + "\" is not a list of numbers separated by commas";
        return false;
    }
    numbers.clear();
    for (const std::string& item : items) {
        int number = 0;
        const WholeNumberRead read = ReadWholeNumber(item.c_str(), number);
        if (read == WholeNumberRead::NotANumber) {
            error = option + ": \"" + item + "\" is not a whole number";
            return false;
        }
        if (read == WholeNumberRead::Read && number < 0 && low >= 0) {
            error = option + ": " + item + " is negative (" + RangeOf(known.id) + ")";
            return false;
        }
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
    if (digits == 0 || points > 1 || text.size() > 32)
        return false;
    const double read = std::strtod(text.c_str(), nullptr);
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
        StoreNumberList(known, value, kChainsMin, kChainsMax, options.chains, error);
        break;
    case OptionId::Sizes:
        StoreNumberList(known, value, kScanSizeMinKB, kScanSizeMaxKB, options.sizesKB, error);
        break;
    case OptionId::Processors:
        error = ParseProcessorList(option, value, options.processors,
                                   option + ": \"" + value + "\" is not a list of processors like 0-3,8");
        if (error.empty() && options.processors.size() < 2)
            error = option + " needs two processors or more";
        break;
    case OptionId::Nodes:
        StoreNumberList(known, value, 0, INT_MAX, options.nodes, error);
        break;
    case OptionId::Kernels:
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
        if (!ParseGateRatio(value, known.id == OptionId::FailBelow ? options.failBelow
                                                                  : options.failAbove))
            error = option + ": \"" + value + "\" is not a ratio above 0 and at most 10";
        break;
    case OptionId::Placement:
        error = ParsePlacement(value, options.placement);
        break;
    case OptionId::Html:
    case OptionId::Junit:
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
        if (value != "all")
            return false;
        options.allThreads = true;
        options.threadsGiven = true;
        break;
    default:
        return false;
    }
    stored = error.empty();
    return true;
}

// Stores one option's value; false with the error set when the value is not acceptable.
bool StoreValue(const KnownOption& known, const std::string& value, CliOptions& options,
                std::string& error)
{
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
    if (options.command == CliCommand::None) {
        error = std::string("no command given: use ") + kCommandList + " (see --help)";
        return false;
    }
    for (const KnownOption& known : kOptions) {
        if (!given[int(known.id)])
            continue;
        if ((known.appliesTo & Only(options.command)) == 0) {
            error = std::string("--") + known.name + " does not apply to " +
                    CliCommandName(options.command);
            if (!known.anyMeasuring)
                error += " (it belongs to " + CommandNames(known.appliesTo) + ")";
            return false;
        }
    }
    if (MetricFormatName(options.format) && (kResultRecords & Only(options.command)) == 0) {
        error = std::string("--format ") + MetricFormatName(options.format) +
                " does not apply to " + CliCommandName(options.command) + " (it belongs to " +
                CommandNames(kResultRecords) + "): use text, csv or json";
        return false;
    }
    if (options.allThreads && options.command != CliCommand::Bandwidth &&
        options.command != CliCommand::Loaded && options.command != CliCommand::Numa) {
        error = std::string("--threads all applies to bandwidth and loaded (and numa), not to ") +
                CliCommandName(options.command) + ": give a number";
        return false;
    }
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
    if (options.repeat < kRepeatMin || options.repeat > kRepeatMax) {
        error = "--repeat: " + std::to_string(options.repeat) + " is out of range (" +
                std::to_string(kRepeatMin) + " to " + std::to_string(kRepeatMax) + ")";
        return false;
    }
    return true;
}

}  // namespace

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
    if (*p < '0' || *p > '9')
        return WholeNumberRead::NotANumber;
    // The magnitude stops growing past INT_MAX + 1 (INT_MIN's), but every digit is looked at:
    // a long run of digits with a letter after it is no number at all.
    long long magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (magnitude <= static_cast<long long>(INT_MAX) + 1)
            magnitude = magnitude * 10 + (*p - '0');
    if (*p != '\0')
        return WholeNumberRead::NotANumber;
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX || signedValue < INT_MIN)
        return WholeNumberRead::OutOfRange;
    value = static_cast<int>(signedValue);
    return WholeNumberRead::Read;
}

bool ParseWholeNumber(const char* text, int& value)
{
    return ReadWholeNumber(text, value) == WholeNumberRead::Read;
}

ParseStatus ParseCommandLine(int argc, const char* const* argv, CliOptions& options,
                             std::string& error)
{
    options = CliOptions();
    error.clear();
    bool given[int(OptionId::Count)] = {};

    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr) {
            error = "argument " + std::to_string(i) + " is missing";
            return ParseStatus::Error;
        }
        const std::string arg = argv[i];
        if ((arg == "-h" || arg == "--help" || arg == "--version") && MetricFormatName(options.format)) {
            error = std::string("--format ") + MetricFormatName(options.format) + " does not apply to " +
                    arg + ": it prints text";
            return ParseStatus::Error;
        }
        if (arg == "-h")
            return ParseStatus::Help;
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            const size_t equals = arg.find('=');
            const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos
                                                                               : equals - 2);
            const bool hasInlineValue = equals != std::string::npos;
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
            if (given[int(known->id)]) {
                error = "--" + name + " is given more than once";
                return ParseStatus::Error;
            }
            given[int(known->id)] = true;
            if (!known->takesValue) {
                if (hasInlineValue) {
                    error = "--" + name + " takes no value";
                    return ParseStatus::Error;
                }
                StoreFlag(*known, options);
                continue;
            }
            std::string value;
            if (hasInlineValue) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < argc && argv[i + 1] != nullptr) {
                value = argv[++i];
            } else {
                error = "--" + name + " needs a value";
                return ParseStatus::Error;
            }
            if (!StoreValue(*known, value, options, error))
                return ParseStatus::Error;
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + arg + " (see --help)";
            return ParseStatus::Error;
        } else if (options.command == CliCommand::Compare ||
                   options.command == CliCommand::Report) {
            options.files.push_back(arg);
        } else {
            CliCommand command = CliCommand::None;
            if (!ParseCommandWord(arg.c_str(), command)) {
                if (options.command != CliCommand::None)
                    error = "unexpected argument \"" + arg + "\" after " +
                            CliCommandName(options.command) + " (see --help)";
                else
                    error = "unknown command \"" + arg + "\": use " + kCommandList;
                return ParseStatus::Error;
            }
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

std::string TextfilePath(const CliOptions& options)
{
    if (options.textfileDir.empty())
        return "";
    const char last = options.textfileDir.back();
    const bool separated = last == '/' || last == '\\';
    return options.textfileDir + (separated ? "" : "/") + "tarvolen_" +
           CliCommandName(options.command) + ".prom";
}

bool IsMeasuringCommand(CliCommand command)
{
    return (kMeasuring & Only(command)) != 0;
}

const char* CliCommandName(CliCommand command)
{
    for (const auto& entry : kCommands)
        if (entry.command == command)
            return entry.word;
    return "";
}

// The usage text is one literal and spells the dialogs' limits out: it must follow them.
static_assert(kSweepMaxSizes == 100 && kSweepSizeLimitMB == 2048 && kCacheL1LimitKB == 128 &&
                  kCacheL2LimitKB == 1024,
              "the usage text names the dialogs' limits");
static_assert(kScanSizeMinKB == 1 && kScanSizeMaxKB == 2097152 && kScanStepsMax == 16 &&
                  kChartSideMin == 200 && kChartSideMax == 8000,
              "the usage text names the scan's limits");
static_assert(kSweepDefaults.startMB == 16 && kSweepDefaults.endMB == 64 &&
                  kSweepDefaults.stepMB == 16 && kCacheDefaults.l1KB == 16 &&
                  kCacheDefaults.l2KB == 128 && kScanDefaults.fromKB == 4 &&
                  kScanDefaults.toKB == 524288 && kScanDefaults.stepsPerDoubling == 4 &&
                  kRepeatDefault == 1 && kChartWidthDefault == 640 && kChartHeightDefault == 400,
              "the usage text names the defaults");

const char* CliUsageText()
{
    return "Usage: tarvolen-cli COMMAND [OPTIONS]\n"
           "\n"
           "Runs Tarvolen's memory measurements from the console, with the same kernels,\n"
           "texts and rate rule as the window program.\n"
           "\n"
           "Commands:\n"
           "  sweep [--start MB] [--end MB] [--step MB]\n"
           "        fill rate of freshly allocated blocks from start to end MB\n"
           "        (defaults 16, 64, 16; start + n*step = end, at most 100 sizes,\n"
           "        end below 2048)\n"
           "  cache [--l1 KB] [--l2 KB]\n"
           "        ping-pong copies at the L1, L2 and 32 x L2 sizes\n"
           "        (defaults 16, 128; 0 < L1 < L2, L1 < 128, L2 < 1024)\n"
           "  width [--mmx]\n"
           "        copies of 2 MB in 8-, 16-, 32-bit (and 64-bit MMX) elements\n"
           "  scan [--from KB] [--to KB] [--steps-per-doubling N]\n"
           "       [--pages small|huge|both] [--kernel NAME]\n"
           "        copy bandwidth (the ping-pong kernel, or --kernel's) and load latency\n"
           "        (a random chain, in small pages, huge pages or both: the TLB's share)\n"
           "        at each block size; the cache levels they show\n"
           "        (defaults 4, 524288, 4; sizes 1 to 2097152 KB, the top lowered to what\n"
           "        memory allows; 1 to 16 steps)\n"
           "  latency [--chains LIST] [--sizes KB,...] [--pages small|huge|both]\n"
           "        load latency with 1 to 64 independent chains at once (default\n"
           "        1,2,4,8,16) and the misses the core keeps in flight\n"
           "  loaded [--threads N|all] [--kernel NAME] [--pages small|huge|both]\n"
           "        main-memory latency while the other threads stream, from full load\n"
           "        to long pauses between bursts\n"
           "  c2c [--processors LIST]\n"
           "        the one-way latency of a cache line between each pair of processors\n"
           "  bandwidth [--kernels LIST] [--sizes KB,...] [--threads N|all] [--peak]\n"
           "        read, write, copy, non-temporal and mixed kernels at each cache level\n"
           "        and in main memory, in bytes moved and bytes on the memory bus\n"
           "  numa [--nodes LIST] [--sizes KB[,KB]] [--threads N|all]\n"
           "        idle latency (one thread, a random chain) and read bandwidth (every\n"
           "        processor of the node, or N) from each NUMA node's processors to each\n"
           "        node's memory, and each over the row's local node; --sizes: the\n"
           "        latency block and the bandwidth working set (defaults from the\n"
           "        last-level cache)\n"
           "  compare A.json B.json [C.json ...] [--fail-below R] [--fail-above R]\n"
           "        the ratios B/A of two reports of the same test and parameters, any\n"
           "        command's: each figure (latency, rate, ...) paired by its name and\n"
           "        labels (size, kernel, threads, nodes, ...), the medians of its runs\n"
           "        with a bootstrap interval and a verdict by which way it is better;\n"
           "        three or more: each report against the group's median and its\n"
           "        outliers; --fail-below and --fail-above (0 < R <= 10) exit with 1\n"
           "        where a judged figure's speed lies beyond the ratio (in a group, a\n"
           "        report's speed against the group's median);\n"
           "        --junit FILE.xml writes the gate's verdicts as JUnit XML, a test\n"
           "        case per figure (a group: per report and figure; with a gate only)\n"
           "  report A.json [B.json ...] --html FILE.html\n"
           "        the reports, their charts and their comparison as one HTML page\n"
           "        (compare and report read at most 16 MiB a file, 256 MiB and 8 million\n"
           "        values in all; a pipe may stay silent for 20 s)\n"
           "  info  the processor's caches, MMX and the clocks\n"
           "\n"
           "Options:\n"
           "  --repeat N            run the test N times (1 to 1000, default 1;\n"
           "                        scan: each measurement, for the median; latency,\n"
           "                        loaded, c2c: each figure the median of the runs)\n"
           "  --threads N           measure in N threads at once, each with its own blocks\n"
           "                        (1 to 4 x the allowed processors, default 1; the\n"
           "                        figures are the sum of all threads; scan: the copy)\n"
           "  --placement compact|spread|LIST\n"
           "                        where the threads run: one shared cache after another\n"
           "                        (SMT siblings last), dealt over the caches and NUMA\n"
           "                        nodes, or the processors named (0-3,8); default the\n"
           "                        allowed processors in order\n"
           "  --chart FILE.svg      the chart as SVG: the window's bar chart, or for scan a\n"
           "                        line chart of both curves and the cache levels\n"
           "  --chart-size WxH      its size in pixels (default 640x400, sides 200 to 8000)\n"
           "  --chart-style readable|window\n"
           "                        the bar chart for reading (default) or with the\n"
           "                        window's own geometry\n"
           "  --format text|csv|json|openmetrics|jsonl\n"
           "                        output on standard output (default text); openmetrics:\n"
           "                        the figures' medians for Prometheus, in bytes per second\n"
           "                        and seconds; jsonl: a JSON object a line for each figure\n"
           "                        and run, in the figure's unit (measuring commands)\n"
           "  --textfile DIR        also the OpenMetrics text as DIR/tarvolen_COMMAND.prom,\n"
           "                        replaced whole, for node_exporter's textfile collector\n"
           "                        (DIR must exist and be writable)\n"
           "  --help, -h            this text\n"
           "  --version             the program's version\n"
           "\n"
           "Progress lines and warnings go to standard error. A file written is replaced\n"
           "only once complete, and never one that is read. Exit codes: 0 done (also\n"
           "when a pipe's reader stops early, as \"| head\" does); 1 a memory block or\n"
           "the memory ran out, a thread could not be started, or the report, chart,\n"
           "page, JUnit file or textfile could not be written; 2 bad input, an output\n"
           "refused or a file that cannot be read (nothing run).\n";
}
