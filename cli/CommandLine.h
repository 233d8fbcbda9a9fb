// The command line of tarvolen-cli as data: what to run, with which sizes, how often and in
// which format; and the pure function that reads it from argv.
#pragma once

#include <string>
#include <vector>

enum class CliCommand
{
    None,
    Sweep,   // the virtual memory sweep
    Cache,   // the cache and main memory test
    Width,   // the transfer width test
    Info,    // what the processor reports of itself
    Scan,    // copy bandwidth and load latency over a range of block sizes
    Compare, // the ratios of two saved JSON reports
};

enum class CliFormat
{
    Text,
    Csv,
    Json,
};

struct CliOptions
{
    CliCommand command = CliCommand::None;
    int startMB = 16;   // sweep
    int endMB = 64;
    int stepMB = 16;
    int l1KB = 16;      // cache
    int l2KB = 128;
    bool mmx = false;   // width: also the 64-bit MMX stage
    int repeat = 1;     // runs of the test, kRepeatMin .. kRepeatMax
    int threads = 1;    // measuring threads; its ceiling depends on the machine (ThreadRules)
    CliFormat format = CliFormat::Text;
    int fromKB = 4;               // scan: the block sizes, see cli/scan/ScanRules.h
    int toKB = 524288;
    int stepsPerDoubling = 4;
    std::string chartPath;        // --chart FILE.svg, "" for none
    int chartWidth = 640;         // --chart-size WxH
    int chartHeight = 400;
    std::vector<std::string> files;  // compare: report A, then report B
};

const int kRepeatMin = 1;
const int kRepeatMax = 1000;

// --chart-size: each side in pixels.
const int kChartSideMin = 200;
const int kChartSideMax = 8000;

enum class ParseStatus
{
    Run,      // options holds a command to run
    Help,     // --help: print the usage and exit with 0
    Version,  // --version: print the version and exit with 0
    Error,    // error holds one line saying what is wrong; exit with 2, run nothing
};

// Reads argv[1] .. argv[argc - 1]. Options take their value as the next argument or after
// '=' (--start 16, --start=16) and may stand before or after the command; each may be given
// once. Numbers are whole decimal numbers with an optional sign that fit 32 bits, nothing
// else ("16MB" and "1e3" are refused). The sizes must pass the same rules as the window
// program's dialogs, and --repeat must lie in kRepeatMin .. kRepeatMax. --threads is only
// read here: its range depends on the machine (ExplainThreadsRefusal). After "compare",
// words that are not options are the two report files.
//
// --help and --version end the reading where they stand: what follows is not looked at.
// On Error, 'error' holds a message without a trailing newline and 'options' may be partly
// set. argv[argc] is not read; a null argument is refused as an error; argc below 1 reads
// nothing.
ParseStatus ParseCommandLine(int argc, const char* const* argv, CliOptions& options,
                             std::string& error);

// A whole decimal number: optional '+' or '-', then one or more digits, nothing before or
// after, within the int range. False (and 'value' untouched) otherwise.
bool ParseWholeNumber(const char* text, int& value);

// The usage text printed by --help, ending with a newline.
const char* CliUsageText();

// The name of a command as it is typed ("sweep", "cache", "width", "info", "scan",
// "compare"; "" for None).
const char* CliCommandName(CliCommand command);
