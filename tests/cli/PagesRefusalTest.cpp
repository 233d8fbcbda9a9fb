// Huge pages refused: forced through a stand-in for the system's huge-page blocks, which only
// this test program passes. Huge pages only: one line, exit 2, nothing measured; both: small
// pages only, with the refusal as a warning in the report.
#include <gtest/gtest.h>

#include <string>

#include "cli/CliExit.h"
#include "cli/latency/LatencyCommand.h"
#include "cli/scan/ScanCommand.h"

namespace {

// The block comes from small pages with a refusal text added, so the commands see a failed request
// for huge pages on any machine, even one that could grant it.
HugePageBlock Refused(size_t bytes)
{
    HugePageBlock block = MapSmallPageBlock(bytes);
    block.refusal = "stand-in refusal";
    return block;
}

struct Outcome
{
    int code;
    std::string out;
    std::string err;
};

// Both captures start before the command runs and are collected after it. Google Test allows one
// capture of each stream at a time, so a run that left one open would break the next call.
template <typename Run>
Outcome Captured(Run run)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = run();
    Outcome outcome{code, "", ""};
    outcome.out = testing::internal::GetCapturedStdout();
    outcome.err = testing::internal::GetCapturedStderr();
    return outcome;
}

CliOptions Options(CliCommand command)
{
    CliOptions options;
    options.command = command;
    // Equal limits leave a single 4 KB size, which keeps the real measurements in these tests
    // short.
    options.fromKB = 4;
    options.toKB = 4;
    options.stepsPerDoubling = 1;
    options.format = CliFormat::Json;
    return options;
}

TEST(PagesRefusalTest, HugeOnlyWhereNoneCanBeHadIsOneLineAndExitTwo)
{
    const Outcome scan = Captured([] {
        return RunScanCommand(Options(CliCommand::Scan), PageSizes::Huge, Refused);
    });
    const Outcome latency = Captured([] {
        return RunLatencyCommand(Options(CliCommand::Scan), PageSizes::Huge, {1, 2}, {16}, Refused);
    });
    for (const Outcome& o : {scan, latency}) {
        EXPECT_EQ(o.code, kExitBadInput);
        // An empty standard output shows that no partial report was printed before the refusal.
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, "tarvolen-cli: --pages huge: no huge pages to be had: stand-in refusal\n");
    }
}

TEST(PagesRefusalTest, BothWhereNoneCanBeHadMeasuresSmallPagesAndSaysSo)
{
    const Outcome scan = Captured([] {
        return RunScanCommand(Options(CliCommand::Scan), PageSizes::Both, Refused);
    });
    const Outcome latency = Captured([] {
        return RunLatencyCommand(Options(CliCommand::Scan), PageSizes::Both, {1, 2}, {16}, Refused);
    });
    for (const Outcome& o : {scan, latency}) {
        // The refusal is only a warning here: the command ends as done and still prints its
        // report, with the warning on the error stream.
        EXPECT_EQ(o.code, kExitDone) << o.err;
        EXPECT_NE(o.out.find("\"pages\": {\"requested\": \"both\", \"huge_obtained\": false}"),
                  std::string::npos) << o.out;
        EXPECT_NE(o.err.find("warning: --pages both: no huge pages to be had (stand-in refusal)"),
                  std::string::npos) << o.err;
        // The quotes in the search text matter: "latency_huge_ns" and "huge_obtained" stand in the
        // report legitimately, and a plain search for huge would find them.
        EXPECT_EQ(o.out.find("\"huge\""), std::string::npos);  // no row or point claims huge pages
    }
    EXPECT_NE(scan.out.find("\"latency_huge_ns\": null, \"tlb_ns\": null"), std::string::npos);
}

// For 64 chains the minimum of 8 KB is 128 bytes a chain, and 4 KB leaves only 64. The 16 KB size
// would do, but one bad size refuses the whole command before anything is printed.
TEST(PagesRefusalTest, SizesTooSmallForTheChainsAreRefused)
{
    const Outcome o = Captured([] {
        return RunLatencyCommand(Options(CliCommand::Scan), PageSizes::Small, {1, 64}, {4, 16}, Refused);
    });
    EXPECT_EQ(o.code, kExitBadInput);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "tarvolen-cli: --sizes: 4 KB is too small for 64 chains (at least 8 KB)\n");
}

}  // namespace
