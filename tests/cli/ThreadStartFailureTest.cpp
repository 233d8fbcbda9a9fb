// Threads the system will not start: every runner and command says how many and why, exits
// 1 and measures nothing, and joins the threads it did start. This program links its own
// StartThread in place of the system's (engine/threads/ThreadStart.h).
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "cli/CliApp.h"
#include "cli/CliExit.h"
#include "cli/runs/TestRunner.h"
#include "engine/bandwidth_run/BandwidthRunner.h"
#include "engine/hierarchy/ScanRunner.h"
#include "engine/latency/CoreToCoreMatrix.h"
#include "engine/latency/LoadedLatency.h"
#include "engine/machine/Pinning.h"
#include "engine/threads/ThreadStart.h"
#include "engine/threads/ThreadTeam.h"
#include "tests/support/FakeServices.h"

namespace {

// Drives the engine's runners and the command line against a limited supply of threads, counted in
// this variable. A test sets the supply with a StartsAllowed object, then builds a team or calls a
// runner, and the StartThread below spends one start per thread and throws once none are left. The
// tests then check the count and reason in the failure text and that no results came back. The
// variable is shared by the whole program, so the limit has to be set before the code under test
// starts its threads.
std::atomic<int> g_startsLeft{-1};  // threads the system still starts; -1: every one

// The threads one test lets the system start; every one again after it.
class StartsAllowed
{
public:
    explicit StartsAllowed(int starts) { g_startsLeft.store(starts); }
    // Back to no limit however the scope is left, so one test's shortage does not reach the next.
    ~StartsAllowed() { g_startsLeft.store(-1); }
};

// Passed to the exception as its text, so finding it in a failure message shows that the reason
// was carried through and not just the count.
const char kReason[] = "no more threads for this process";

}  // namespace

// Defined outside the unnamed namespace: it needs external linkage to be the function the engine's
// calls link to.
std::thread StartThread(std::function<void()> body)
{
    // Zero is tested before the countdown, so it stays zero and each later start fails too. With
    // -1 neither test holds, so the limit never runs down.
    if (g_startsLeft.load() == 0)
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again), kReason);
    if (g_startsLeft.load() > 0)
        g_startsLeft.fetch_sub(1);
    return std::thread(std::move(body));
}

namespace {

bool StartsWith(const std::string& text, const std::string& start)
{
    // A text shorter than the start compares unequal instead of throwing, and an empty start
    // matches any text.
    return text.compare(0, start.size(), start) == 0;
}

TEST(ThreadStartFailureTest, TeamCountsTheThreadsItCouldNotStartAndRunsTheOthers)
{
    // With 3 members and 2 starts the third start throws, which leaves 1 not started and the
    // singular "1 thread"; with 4 members and no starts the team has nobody to run.
    const struct
    {
        int members, starts, notStarted;
        const char* says;
    } cases[] = {
        {3, -1, 0, ""},
        {3, 2, 1, "1 thread could not be started: "},
        {3, 1, 2, "2 threads could not be started: "},
        {4, 0, 4, "4 threads could not be started: "},
    };
    for (const auto& c : cases) {
        // Sized once and never grown, because the services below hold pointers to its elements.
        std::vector<FakeServices> fakes(static_cast<size_t>(c.members));
        std::vector<MeasurementServices*> services;
        for (FakeServices& fake : fakes)
            services.push_back(&fake);
        const StartsAllowed allowed(c.starts);
        std::atomic<int> ran{0};
        {
            ThreadTeam team(services, nullptr);
            EXPECT_EQ(team.NotStarted(), c.notStarted);
            EXPECT_TRUE(StartsWith(team.StartFailure(), c.says)) << team.StartFailure();
            // The row without a failure has an empty expected start, which matches anything, so
            // the reason is looked for only where a start failed.
            if (c.notStarted > 0) {
                EXPECT_NE(team.StartFailure().find(kReason), std::string::npos) << team.StartFailure();
            }
            // The counter is atomic because the members add to it from their own threads.
            team.RunInEach([&](int, MeasurementServices&) { ran.fetch_add(1); });
        }  // the started threads are joined here
        EXPECT_EQ(ran.load(), c.members - c.notStarted);
    }
}

TEST(ThreadStartFailureTest, LatencyRunnersRefuseWithTheCount)
{
    FakeServices chase, load;
    LatencyThreads threads;
    threads.allowed = {0, 1, 2};
    threads.services = {&chase, &load};
    threads.pinTo = [](int) { return true; };

    LoadedRequest request;
    request.kernel = WidestReadKernel(ReadProcessorFeatures());
    request.loadThreads = 2;
    request.chaseBytes = 256u << 10;
    request.loadBytes = 64u << 10;
    {
        // Two load threads and the one that chases make three; one start is granted, so two are
        // missing.
        const StartsAllowed allowed(1);
        const LoadedLatency loaded = MeasureLoadedLatency(request, threads);
        EXPECT_FALSE(loaded.measured);
        EXPECT_TRUE(loaded.threadsNotStarted);
        EXPECT_TRUE(StartsWith(loaded.refusal, "loaded: 2 threads could not be started: ")) << loaded.refusal;
        EXPECT_EQ(chase.maps, 0);  // nothing mapped, nothing measured
        EXPECT_EQ(chase.preciseReads, 0);
    }
    {
        // The block above has restored the unlimited supply, so this one sets its own: two
        // processors need two threads, and one is missing.
        const StartsAllowed allowed(1);
        const CoreToCoreMatrix matrix = MeasureCoreToCoreMatrix({0, 1}, 3, 3, nullptr, threads);
        EXPECT_FALSE(matrix.measured);
        EXPECT_TRUE(matrix.threadsNotStarted);
        EXPECT_TRUE(StartsWith(matrix.refusal, "c2c: 1 thread could not be started: ")) << matrix.refusal;
    }
}

TEST(ThreadStartFailureTest, BandwidthScanAndTheThreeTestsRefuseWithTheCount)
{
    FakeServices first, second;
    // One limit serves all three calls below, as a supply of zero is not used up.
    const StartsAllowed allowed(0);
    const BandwidthRunner runner({&first, &second}, nullptr);
    EXPECT_TRUE(StartsWith(runner.StartFailure(), "2 threads could not be started: ")) << runner.StartFailure();

    const ScanReport scan = RunScan({4, 8, 1, 1}, {&first, &second}, nullptr, nullptr);
    EXPECT_FALSE(scan.complete);
    EXPECT_TRUE(scan.points.empty());
    EXPECT_TRUE(StartsWith(scan.startFailure, "2 threads could not be started: ")) << scan.startFailure;

    class Quiet : public ProgressSink
    {
    public:
        void WriteAt(int, int, const char*) override {}
    } sink;
    CliOptions options;
    options.command = CliCommand::Cache;
    const TestReport report = RunTest(options, sink, nullptr, {&first, &second}, nullptr);
    EXPECT_FALSE(report.complete);
    EXPECT_TRUE(report.measurements.empty());
    EXPECT_TRUE(StartsWith(report.startFailure, "2 threads could not be started: ")) << report.startFailure;
}

TEST(ThreadStartFailureTest, EveryCommandWithThreadsExitsIncomplete)
{
    const std::vector<int> processors = AllowedProcessors();
    if (processors.size() < 2)
        GTEST_SKIP() << "one processor: loaded and c2c refuse before starting a thread";
    const std::string pair = std::to_string(processors[0]) + "," + std::to_string(processors[1]);
    // The c2c row points into the string above, which therefore has to outlive this table. The
    // loaded command gets one load thread, yet needs a second thread for the chase.
    const std::vector<std::vector<const char*>> commands = {
        {"tarvolen-cli", "cache", "--threads", "2"},
        {"tarvolen-cli", "scan", "--threads", "2", "--from", "4", "--to", "8"},
        {"tarvolen-cli", "bandwidth", "--threads", "2", "--kernels", "read-32", "--sizes", "64"},
        {"tarvolen-cli", "loaded", "--threads", "1", "--kernel", "read-32"},
        {"tarvolen-cli", "c2c", "--processors", pair.c_str()},
    };
    for (const std::vector<const char*>& argv : commands) {
        const StartsAllowed allowed(0);
        EXPECT_EQ(RunCli(static_cast<int>(argv.size()), argv.data()), kExitIncomplete) << argv[1];
    }
}

}  // namespace
