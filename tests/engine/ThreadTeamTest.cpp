// The thread team: the barrier its starts meet at, the starts themselves (every member waits
// before its clocks are read), members that finish early or fail, pinning, and a team of one.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/threads/Span.h"
#include "engine/threads/ThreadBarrier.h"
#include "engine/threads/ThreadTeam.h"
#include "tests/support/FakeServices.h"

namespace {

// Events of several threads in the order they happened.
class EventLog
{
public:
    void Add(const std::string& event)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(event);
    }
    // Where 'event' stands; -1 when it is not there.
    int IndexOf(const std::string& event) const
    {
        const auto at = std::find(m_events.begin(), m_events.end(), event);
        return at == m_events.end() ? -1 : static_cast<int>(at - m_events.begin());
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_events;
};

// Services for each of 'count' members whose clock readings go into the log as
// "t<member> read <n>", n counting that member's readings of both clocks.
struct LoggedMembers
{
    LoggedMembers(int count, EventLog& log) : reads(count)
    {
        for (int t = 0; t < count; ++t) {
            own.emplace_back(new FakeServices());
            own.back()->OnClockRead([&log, this, t](char) {
                log.Add("t" + std::to_string(t) + " read " + std::to_string(reads[t]++));
            });
            pointers.push_back(own.back().get());
        }
    }
    std::vector<std::unique_ptr<FakeServices>> own;
    std::vector<MeasurementServices*> pointers;
    std::vector<int> reads;
};

// Every test of the barrier runs with spinning members and with sleeping ones.
class ThreadBarrierTest : public testing::TestWithParam<bool>
{
};

TEST_P(ThreadBarrierTest, AMemberThatLeavesReleasesTheOthers)
{
    // One member leaves at once (its blocks could not be had), one after two rounds: the
    // remaining ones go on alone, and a round already waiting for the leaver is released.
    ThreadBarrier barrier(3, GetParam());
    std::atomic<int> rounds(0);
    std::thread early([&] { barrier.Leave(); });
    std::thread later([&] {
        barrier.Wait();
        barrier.Wait();
        barrier.Leave();
    });
    for (int i = 0; i < 5; ++i) {
        barrier.Wait();
        ++rounds;
    }
    early.join();
    later.join();
    EXPECT_EQ(rounds.load(), 5);
    EXPECT_EQ(barrier.Members(), 1);
}

INSTANTIATE_TEST_SUITE_P(SpinningAndSleeping, ThreadBarrierTest, testing::Bool());

// Each measurement reads four times: two at its start (BeginTimed), two at its end.
TEST(ThreadTeamTest, EveryStartWaitsForAllMembersToFinishTheirLastMeasurement)
{
    const int kMembers = 3;
    const int kMeasurements = 4;
    EventLog log;
    LoggedMembers members(kMembers, log);
    ThreadTeam team(members.pointers, nullptr);
    std::atomic<int> round(0);
    team.RunInEach(
        [&](int, MeasurementServices& services) {
            for (int m = 0; m < kMeasurements; ++m)
                services.EndTimed(services.BeginTimed());
        },
        [&] { log.Add("all arrived " + std::to_string(round++)); });

    for (int m = 0; m < kMeasurements; ++m) {
        const int released = log.IndexOf("all arrived " + std::to_string(m));
        ASSERT_GE(released, 0) << "round " << m;
        for (int t = 0; t < kMembers; ++t) {
            const std::string member = "t" + std::to_string(t) + " read ";
            EXPECT_GT(log.IndexOf(member + std::to_string(4 * m)), released)
                << member << "started measurement " << m << " before every member arrived";
            if (m > 0) {
                EXPECT_LT(log.IndexOf(member + std::to_string(4 * m - 1)), released)
                    << member << "was still measuring when measurement " << m << " was released";
            }
        }
    }
    EXPECT_EQ(round.load(), kMeasurements);  // the ends never wait
}

TEST(ThreadTeamTest, MembersThatFinishOrFailEarlyAreNotWaitedFor)
{
    std::vector<std::unique_ptr<FakeServices>> own;
    std::vector<MeasurementServices*> services;
    for (int t = 0; t < 3; ++t) {
        own.emplace_back(new FakeServices());
        services.push_back(own.back().get());
    }
    ThreadTeam team(services, nullptr);
    std::atomic<int> measured(0);
    team.RunInEach([&](int member, MeasurementServices& s) {
        if (member == 2)
            throw std::runtime_error("no blocks");  // before its first start
        for (int m = 0; m < (member == 1 ? 1 : 5); ++m) {
            s.EndTimed(s.BeginTimed());
            ++measured;
        }
    });
    EXPECT_EQ(measured.load(), 6);
    EXPECT_FALSE(team.JobFailed(0));
    EXPECT_FALSE(team.JobFailed(1));
    EXPECT_TRUE(team.JobFailed(2));
    // The next round starts all over, with every member.
    team.RunInEach([&](int, MeasurementServices& s) { s.EndTimed(s.BeginTimed()); });
    EXPECT_FALSE(team.JobFailed(2));
}

TEST(ThreadTeamTest, MembersArePinnedOnceAndOneRunsAlone)
{
    FakeServices first, second;
    std::mutex mutex;
    std::vector<int> pinned;
    {
        ThreadTeam team({&first, &second}, [&](int index) {
            std::lock_guard<std::mutex> lock(mutex);
            pinned.push_back(index);
            return index != 1;
        });
        EXPECT_EQ(team.Unpinned(), std::vector<int>{1});
        std::vector<std::thread::id> ids(2);
        for (int round = 0; round < 2; ++round)
            team.RunInEach([&](int member, MeasurementServices&) { ids[member] = std::this_thread::get_id(); });
        EXPECT_NE(ids[0], ids[1]);
        EXPECT_NE(ids[0], std::this_thread::get_id());

        std::vector<int> ran;
        team.RunInOne(1, [&](int member, MeasurementServices& s) {
            ran.push_back(member);
            EXPECT_EQ(&s, &second);  // its own services
        });
        EXPECT_EQ(ran, std::vector<int>{1});
    }
    std::sort(pinned.begin(), pinned.end());
    EXPECT_EQ(pinned, (std::vector<int>{0, 1}));

    // A team of one is the calling thread, unpinned, and its starts wait for nobody.
    bool pinnedAlone = false;
    ThreadTeam alone({&first}, [&](int) { return pinnedAlone = true; });
    std::thread::id where;
    alone.RunInEach([&](int, MeasurementServices& s) {
        where = std::this_thread::get_id();
        EXPECT_EQ(&s, &first);
    });
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_FALSE(pinnedAlone);
}

ClockReading At(uint32_t ms, uint64_t ns)
{
    return {ms, ns};
}

TEST(SpanTest, RunsFromTheFirstStartToTheLastEnd)
{
    const struct
    {
        std::vector<TimedInterval> intervals;
        uint32_t ms;
        uint64_t ns;
    } cases[] = {
        {{{At(10, 1000), At(17, 8000)}}, 7, 7000},                                // one thread
        {{{At(10, 1000), At(17, 8000)}, {At(10, 1500), At(18, 9500)}}, 8, 8500},  // second ends last
        {{{At(11, 2000), At(15, 6000)}, {At(10, 1000), At(20, 11000)}}, 10, 10000},  // second spans all
        {{{At(10, 1000), At(12, 3000)}, {At(20, 11000), At(22, 13000)}}, 12, 12000},  // no overlap
        // Milliseconds that wrapped past 2^32 between the first start and the last end.
        {{{At(4294967290u, 1000), At(3, 10000)}, {At(4294967291u, 2000), At(4, 11000)}}, 10, 10000},
        {{}, 0, 0},
    };
    for (const auto& c : cases) {
        const TimedInterval span = SpanOf(c.intervals);
        EXPECT_EQ(span.ElapsedMs(), c.ms) << c.intervals.size() << " threads, " << c.ns;
        EXPECT_EQ(span.ElapsedNs(), c.ns) << c.intervals.size() << " threads, " << c.ms;
    }
}

TEST(SpanTest, TheSlowestThreadsOwnIntervalAndTheStartSkew)
{
    const struct
    {
        std::vector<TimedInterval> intervals;
        uint32_t slowestMs;  // the slowest one's own milliseconds, not the longest ms reading
        uint64_t slowestNs;
        uint64_t skewNs;
    } cases[] = {
        {{{At(10, 1000), At(17, 8000)}}, 7, 7000, 0},
        // The second starts 500 ns late and is the slowest on the precise clock.
        {{{At(10, 1000), At(18, 8000)}, {At(10, 1500), At(17, 9500)}}, 7, 8000, 500},
        // The earliest start is not the first thread's; equal times: the first of them.
        {{{At(11, 2000), At(15, 6000)}, {At(10, 1000), At(14, 5000)}}, 4, 4000, 1000},
        {{}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const TeamTimes times = TeamTimesOf(c.intervals);
        EXPECT_EQ(times.slowest.ElapsedMs(), c.slowestMs) << c.intervals.size() << " threads";
        EXPECT_EQ(times.slowest.ElapsedNs(), c.slowestNs) << c.intervals.size() << " threads";
        EXPECT_EQ(times.skewNs, c.skewNs) << c.intervals.size() << " threads";
        EXPECT_EQ(times.spanNs, SpanOf(c.intervals).ElapsedNs());
    }
}

}  // namespace
