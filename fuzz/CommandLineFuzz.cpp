// Fuzz target: tarvolen-cli's command line. Input: the arguments, separated by zero bytes.
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/scan/ScanRules.h"
#include "engine/hierarchy/ScanSizes.h"
#include "cli/threads/ThreadRules.h"
#include "engine/program/ParameterRules.h"
#include "fuzz/FuzzInput.h"

namespace {

const size_t kMaxArguments = 32;

// A machine of eight logical processors, for the thread count's rule.
const int kFuzzProcessors = 8;

// A whole number as the parser defines it: an optional sign, digits and nothing else, within
// the int range. Checked with the C library's own conversion.
void CheckWholeNumber(const std::string& text)
{
    bool shaped = !text.empty();
    size_t digits = 0;
    for (size_t i = 0; i < text.size() && shaped; ++i)
    {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (!(i == 0 && (c == '+' || c == '-')))
            shaped = false;
    }
    shaped = shaped && digits > 0;

    bool fits = false;
    long long expected = 0;
    if (shaped)
    {
        errno = 0;
        expected = std::strtoll(text.c_str(), nullptr, 10);
        fits = errno == 0 && expected >= INT_MIN && expected <= INT_MAX;
    }

    int value = 12345;
    const bool read = ParseWholeNumber(text.c_str(), value);
    FUZZ_CHECK(read == (shaped && fits));
    FUZZ_CHECK(read ? value == expected : value == 12345);

    // Digits that do not fit are out of range, told apart from no number at all.
    int again = 12345;
    const WholeNumberRead answer = ReadWholeNumber(text.c_str(), again);
    FUZZ_CHECK(answer == (!shaped ? WholeNumberRead::NotANumber
                                  : fits ? WholeNumberRead::Read : WholeNumberRead::OutOfRange));
    FUZZ_CHECK(again == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    std::vector<std::string> arguments;
    arguments.push_back("tarvolen-cli");
    while (input.Remaining() > 0 && arguments.size() < kMaxArguments)
        arguments.push_back(input.Until('\0'));

    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);

    for (size_t i = 1; i < arguments.size(); ++i)
        CheckWholeNumber(arguments[i]);

    CliOptions options;
    std::string error;
    const ParseStatus status =
        ParseCommandLine(static_cast<int>(arguments.size()), argv.data(), options, error);
    switch (status)
    {
    case ParseStatus::Run:
        // Whatever the parser lets run, the window program's dialogs would accept as well.
        FUZZ_CHECK(error.empty());
        FUZZ_CHECK(options.command != CliCommand::None);
        FUZZ_CHECK(options.repeat >= kRepeatMin && options.repeat <= kRepeatMax);
        if (options.command == CliCommand::Sweep)
            FUZZ_CHECK(AcceptSweepInput(options.startMB, options.endMB, options.stepMB));
        if (options.command == CliCommand::Cache)
            FUZZ_CHECK(AcceptCacheInput(options.l1KB, options.l2KB));
        if (options.command == CliCommand::Scan) {
            FUZZ_CHECK(ExplainScanRefusal(options.fromKB, options.toKB, options.stepsPerDoubling).empty());
            FUZZ_CHECK(!ScanSizesKB(options.fromKB, options.toKB, options.stepsPerDoubling).empty());
        }
        FUZZ_CHECK(options.chartWidth >= kChartSideMin && options.chartWidth <= kChartSideMax);
        FUZZ_CHECK(options.chartHeight >= kChartSideMin && options.chartHeight <= kChartSideMax);
        // The thread count is judged against the machine before anything runs: whatever
        // number was read, the rule answers it without overflowing.
        if (options.threads < 1 || options.threads > kThreadsPerProcessorMax * kFuzzProcessors)
            FUZZ_CHECK(!ExplainThreadsRefusal(options.threads, kFuzzProcessors).empty());
        else
            FUZZ_CHECK(ExplainThreadsRefusal(options.threads, kFuzzProcessors).empty());
        // compare reads two reports or more, report one or more; nothing else takes files.
        if (options.command == CliCommand::Compare)
            FUZZ_CHECK(options.files.size() >= 2);
        else if (options.command == CliCommand::Report)
            FUZZ_CHECK(!options.files.empty() && !options.htmlPath.empty());
        else
            FUZZ_CHECK(options.files.empty());
        for (const int chains : options.chains)
            FUZZ_CHECK(chains >= kChainsMin && chains <= kChainsMax);
        for (const int sizeKB : options.sizesKB)
            FUZZ_CHECK(sizeKB >= kScanSizeMinKB && sizeKB <= kScanSizeMaxKB);
        for (const int processor : options.processors)
            FUZZ_CHECK(processor >= 0);
        FUZZ_CHECK(options.processors.empty() || options.processors.size() >= 2);
        for (const std::string& kernel : options.kernels)
            FUZZ_CHECK(!kernel.empty());
        for (const double ratio : {options.failBelow, options.failAbove})
            FUZZ_CHECK(ratio == 0 || (ratio > 0 && ratio <= kGateRatioMax));
        // A JUnit file holds the verdicts of a gate over two reports or a group, nothing else.
        if (!options.junitPath.empty())
            FUZZ_CHECK(options.command == CliCommand::Compare && options.files.size() >= 2 &&
                       (options.failBelow > 0 || options.failAbove > 0));
        // --threads all only where every processor is a sensible default.
        if (options.allThreads)
            FUZZ_CHECK(options.command == CliCommand::Bandwidth ||
                       options.command == CliCommand::Loaded);
        break;
    case ParseStatus::Error:
        // A message that says what is wrong, without a trailing newline.
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(error.back() != '\n');
        break;
    case ParseStatus::Help:
    case ParseStatus::Version:
        break;
    default:
        FUZZ_CHECK(!"an unknown status");
    }
    return 0;
}
