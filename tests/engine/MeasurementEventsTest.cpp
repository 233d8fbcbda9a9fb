// The measurements' events as plain data: their order around the allocations, the timed
// bracket and the releases, the figures they carry, and where a failed allocation ends them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/program/MeasurementLog.h"
#include "engine/program/ProgramTests.h"

namespace {

// Writes every event, and the services' calls between them, into one line of text:
// "A0" about to allocate stage 0, "a" an allocation, "F0" allocation failed, "T0" about to
// time, "m"/"n" clock readings, "t0" timed, "r" a release, "D0" done, "E3+" finished (3
// stages, complete; "-" when not).
class EventText final : public MeasurementObserver
{
public:
    explicit EventText(FakeServices& services) : m_services(services) {}

    std::string Text()
    {
        Catch();
        return m_text;
    }
    std::vector<StageData> done;
    std::vector<TimedInterval> intervals;

    void Starting(const MeasurementPlan&) override { Catch(); }
    void AboutToAllocate(const StageData& s) override { Add("A", s); }
    void AllocationFailed(const StageData& s) override { Add("F", s); }
    void AboutToTime(const StageData& s) override { Add("T", s); }
    void Timed(const StageData& s, const TimedInterval&) override { Add("t", s); }
    void Done(const StageData& s, const TimedInterval& interval) override
    {
        Add("D", s);
        done.push_back(s);
        intervals.push_back(interval);
    }
    void Finished(int measured, bool complete) override
    {
        Catch();
        m_text += "E" + std::to_string(measured) + (complete ? "+" : "-");
    }

private:
    // The services' calls since the last event.
    void Catch()
    {
        for (; m_allocations < m_services.allocations.size(); ++m_allocations)
            m_text += "a";
        for (; m_reads < m_services.clockOrder.size(); ++m_reads)
            m_text += m_services.clockOrder[m_reads];
        for (; m_releases < m_services.releases.size(); ++m_releases)
            m_text += "r";
    }
    void Add(const char* event, const StageData& stage)
    {
        Catch();
        m_text += event + std::to_string(stage.index) + " ";
    }

    FakeServices& m_services;
    size_t m_allocations = 0;
    size_t m_reads = 0;
    size_t m_releases = 0;
    std::string m_text;
};

TestSettings Settings(TestKind kind)
{
    return {kind, 16, 32, 16, 16, 128, true};
}

TEST(MeasurementEventsTest, EachStageIsAllocatedTimedAndGivenBackInItsOrder)
{
    const struct
    {
        TestKind kind;
        const char* text;
    } cases[] = {
        // One block a size, filled between the two bracket readings.
        {TestKind::Sweep, "A0 aT0 mnnmt0 rD0 A1 aT1 mnnmt1 rD1 E2+"},
        {TestKind::Cache, "A0 aaT0 mnnmt0 rrD0 A1 aaT1 mnnmt1 rrD1 A2 aaT2 mnnmt2 rrD2 E3+"},
        // The self-timing kernel allocates, times and gives back before it tells.
        {TestKind::TransferWidth, "A0 aamnnmrrt0 D0 A1 aamnnmrrt1 D1 A2 aamnnmrrt2 D2 A3 aamnnmrrt3 D3 E4+"},
    };
    for (const auto& c : cases) {
        FakeServices services;
        ScriptForEngineTest(services, 7);
        services.StepPreciseClock(1500000).WithMmx(true);
        EventText events(services);
        MeasureTest(Settings(c.kind), services, events, 2);
        EXPECT_EQ(events.Text(), c.text);
        for (size_t i = 0; i < events.done.size(); ++i) {
            EXPECT_EQ(events.done[i].index, static_cast<int>(i));
            EXPECT_EQ(events.done[i].thread, 2);
            EXPECT_EQ(events.intervals[i].ElapsedMs(), 7u);
            EXPECT_EQ(events.intervals[i].ElapsedNs(), 1500000u);
        }
    }
}

TEST(MeasurementEventsTest, StagesCarryThePlansFigures)
{
    FakeServices services;
    ScriptForEngineTest(services, 7);
    MeasurementLog log;
    MeasureTest(Settings(TestKind::Cache), services, log, 0);
    ASSERT_TRUE(log.Complete());
    const MeasurementPlan plan = PlanTest(Settings(TestKind::Cache), true);
    ASSERT_EQ(log.Stages().size(), 3u);
    const double megabytes[] = {312.5, 250, 400};
    const int64_t blocks[] = {8192, 65536, 2097152};
    for (int i = 0; i < 3; ++i) {
        const StageData& stage = log.Stages()[i].data;
        EXPECT_EQ(stage.plan.blockBytes, blocks[i]);
        EXPECT_EQ(stage.plan.repeats, plan.stages[i].repeats);
        EXPECT_EQ(stage.plan.megabytes, megabytes[i]);
    }
}

TEST(MeasurementEventsTest, AFailedAllocationEndsTheTestThere)
{
    const struct
    {
        TestKind kind;
        int failAt;
        const char* text;
    } cases[] = {
        {TestKind::Sweep, 1, "A0 aT0 mnnmt0 rD0 A1 aF1 E1-"},
        // The first block is given back when the second is missing.
        {TestKind::Cache, 3, "A0 aaT0 mnnmt0 rrD0 A1 aarF1 E1-"},
        {TestKind::TransferWidth, 0, "A0 aF0 E0-"},
    };
    for (const auto& c : cases) {
        FakeServices services;
        ScriptForEngineTest(services, 7, c.failAt);
        EventText events(services);
        MeasurementLog log(&events);
        MeasureTest(Settings(c.kind), services, log, 0);
        EXPECT_EQ(events.Text(), c.text);
        EXPECT_FALSE(log.Complete());
        EXPECT_EQ(log.Stages().size(), events.done.size());
    }
}

}  // namespace
