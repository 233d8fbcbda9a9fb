// The command line of tarvolen-cli as data: what to run, with which sizes, how often and in
// which format; and the pure function that reads it from argv.
#pragma once

#include <string>
#include <vector>

#include "cli/scan/ScanRules.h"
#include "engine/program/ParameterRules.h"
#include "engine/machine/Placement.h"

enum class CliCommand
{
    None,
    Sweep,   // the virtual memory sweep
    Cache,   // the cache and main memory test
    Width,   // the transfer width test
    Info,    // what the processor reports of itself
    Scan,    // copy bandwidth and load latency over a range of block sizes
    Compare, // the ratios of two saved JSON reports, or a group's outliers
    Latency,   // load latency with several independent chains in flight
    Loaded,    // load latency while other threads stream
    C2c,       // the time a cache line takes between two processors
    Bandwidth, // the bandwidth kernels at each cache level and in main memory
    Report,    // saved JSON reports as one HTML page
    Numa,      // latency and bandwidth from every node's processors to every node's memory
};

// True for the commands that measure (all but info, compare and report).
bool IsMeasuringCommand(CliCommand command);

// --pages: the page size(s) the latency chains live in.
enum class PageChoice
{
    Small,
    Huge,
    Both,
};

// --chart-style: a chart for reading, or the window's own geometry.
enum class ChartStyle
{
    Readable,
    Window,
};

enum class CliFormat
{
    Text,
    Csv,
    Json,
    OpenMetrics,  // the figures for Prometheus: a measuring command's only
    Jsonl,        // one JSON object a line, a line per figure and run: likewise
};

// The options' own defaults and limits; the sizes' are the tests' (ParameterRules, ScanRules)
// and the thread count's ceiling depends on the machine (ThreadRules).
const int kRepeatDefault = 1;
const int kRepeatMin = 1;
const int kRepeatMax = 1000;
const int kThreadsDefault = 1;

// latency --chains: independent chains chased at once in one thread.
const int kChainsMin = 1;
const int kChainsMax = 64;

// compare --fail-below / --fail-above: a ratio in (0, kGateRatioMax].
const double kGateRatioMax = 10.0;

// --chart-size: each side in pixels.
const int kChartWidthDefault = 640;
const int kChartHeightDefault = 400;
const int kChartSideMin = 200;
const int kChartSideMax = 8000;

struct CliOptions
{
    CliCommand command = CliCommand::None;
    int startMB = kSweepDefaults.startMB;  // sweep, as its dialog opens
    int endMB = kSweepDefaults.endMB;
    int stepMB = kSweepDefaults.stepMB;
    int l1KB = kCacheDefaults.l1KB;        // cache, as its dialog opens first
    int l2KB = kCacheDefaults.l2KB;
    bool mmx = false;   // width: also the 64-bit MMX stage
    int repeat = kRepeatDefault;    // runs of the test, kRepeatMin .. kRepeatMax
    int threads = kThreadsDefault;  // measuring threads; the ceiling depends on the machine
    bool allThreads = false;        // --threads all: one per allowed processor
    bool threadsGiven = false;      // --threads stood on the line (loaded's default is all)
    Placement placement;            // --placement: read here, checked against the machine later
    CliFormat format = CliFormat::Text;
    int fromKB = kScanDefaults.fromKB;  // scan: the block sizes
    int toKB = kScanDefaults.toKB;
    int stepsPerDoubling = kScanDefaults.stepsPerDoubling;
    std::string chartPath;              // --chart FILE.svg, "" for none
    int chartWidth = kChartWidthDefault;    // --chart-size WxH
    int chartHeight = kChartHeightDefault;
    ChartStyle chartStyle = ChartStyle::Readable;
    PageChoice pages = PageChoice::Small;       // scan, latency, loaded
    std::vector<int> chains = {1, 2, 4, 8, 16};  // latency: chains at once, each in range
    std::vector<int> sizesKB;         // latency, bandwidth: empty for the command's own
    std::vector<int> processors;      // c2c: empty for all; only checked to be >= 0 here
    std::vector<int> nodes;           // numa: empty for every node with allowed processors
    std::vector<std::string> kernels; // bandwidth: empty for every available one
    std::string kernel;               // scan: the copy kernel; loaded: the load's kernel
    bool peak = false;                // bandwidth --peak
    double failBelow = 0;             // compare: 0 when not given, else in (0, kGateRatioMax]
    double failAbove = 0;
    std::string htmlPath;             // report --html FILE
    std::string junitPath;            // compare --junit FILE.xml: the gate's verdicts, "" for none
    std::string textfileDir;          // --textfile DIR: DIR/tarvolen_<test>.prom, "" for none
    std::vector<std::string> files;  // compare: two reports or more; report: one or more
};

enum class ParseStatus
{
    Run,      // options holds a command to run
    Help,     // --help or -h: print the usage and exit with 0
    Version,  // --version: print the version and exit with 0
    Error,    // error holds one line saying what is wrong; exit with 2, run nothing
};

// Reads argv[1] .. argv[argc - 1]. Options take their value as the next argument or after
// '=' (--start 16, --start=16) and may stand before or after the command; each may be given
// once. Numbers are whole decimal numbers with an optional sign, nothing else ("16MB" and
// "1e3" are refused); one that does not fit 32 bits is out of range. The sizes must pass the
// same rules as the window program's dialogs, and --repeat must lie in kRepeatMin ..
// kRepeatMax. --threads is only read here: its range depends on the machine
// (ExplainThreadsRefusal). Lists (--chains, --sizes, --processors, --kernels, --nodes) are items
// separated by commas, none empty. After "compare" and "report", words that are not options
// are report files; after any other command a word that is not a command is an unexpected
// argument.
//
// --help (or -h) and --version end the reading where they stand: what follows is not looked
// at.
// On Error, 'error' holds a message without a trailing newline and 'options' may be partly
// set. argv[argc] is not read; a null argument is refused as an error; argc below 1 reads
// nothing.
ParseStatus ParseCommandLine(int argc, const char* const* argv, CliOptions& options,
                             std::string& error);

enum class WholeNumberRead
{
    Read,        // 'value' holds it
    NotANumber,  // not an optional sign and digits alone
    OutOfRange,  // digits that do not fit the int range
};

// A whole decimal number: optional '+' or '-', then one or more digits, nothing before or
// after, within the int range. 'value' is untouched unless the answer is Read.
WholeNumberRead ReadWholeNumber(const char* text, int& value);

// ReadWholeNumber(text, value) == WholeNumberRead::Read.
bool ParseWholeNumber(const char* text, int& value);

// The usage text printed by --help, ending with a newline: the Options part from the option
// table, the ranges and defaults everywhere from the constants the parser checks.
const char* CliUsageText();

// One option as the table describes it, for the help and for what documents the options.
struct CliOptionHelp
{
    std::string name;   // "repeat", without the dashes
    std::string value;  // what follows the name ("N", "FILE.svg"); "" for a flag
    std::string range;  // what its rule allows ("1 to 1000"); "" for an option without one
    std::string help;   // one sentence, the range and the default written in
};

// Every option ParseCommandLine knows but --help and --version, in the table's order.
std::vector<CliOptionHelp> CliOptionHelps();

// The name of a command as it is typed ("sweep", "cache", "width", "info", "scan",
// "compare", "latency", "loaded", "c2c", "bandwidth", "report"; "" for None).
const char* CliCommandName(CliCommand command);

// The file --textfile writes in its folder: "DIR/tarvolen_<command>.prom" ("" without
// --textfile).
std::string TextfilePath(const CliOptions& options);
