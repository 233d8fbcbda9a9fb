// The bandwidth command's plan: refusals before measuring (with made-up processors), the
// thread count, and the report value's fields.
#include <gtest/gtest.h>

#include "cli/bandwidth/BandwidthCommand.h"
#include "cli/bandwidth/BandwidthFormats.h"
#include "report/ResultJson.h"

namespace {

// 1 GiB and 2 GiB. Half of the first is 512 MiB, less than the 600 MiB that one case below asks
// for; half of the second would hold it.
const MemoryRoom kRoom = {uint64_t(1) << 30, uint64_t(1) << 31};

// A fixed set of features keeps the results the same on any processor. Those not set here keep
// their defaults, and the refusals for AVX and AVX-512F depend on that.
ProcessorFeatures Sse2Only()
{
    ProcessorFeatures features;
    features.sse2 = true;
    features.code64 = true;
    return features;
}

TEST(BandwidthPlan, RefusesWhatCannotBeMeasuredInOneSentence)
{
    struct Case
    {
        std::vector<std::string> kernels;
        std::vector<int> sizesKB;
        int threads;
        const char* says;  // empty: accepted
    };
    // Besides the accepted case, each one breaks a different rule, and the expected text names the
    // option at fault.
    const Case cases[] = {
        {{"read-32", "copy-128"}, {16}, 1, ""},
        {{"read-33"}, {}, 1, "--kernels: \"read-33\" is not a kernel"},
        {{"copy-256"}, {}, 1, "--kernels: copy-256 cannot run here: needs AVX"},
        {{"read-512"}, {}, 1, "--kernels: read-512 cannot run here: needs AVX-512F"},
        {{"triad-128"}, {1}, 8, "--sizes: 1 KB is below the 2 KB that triad-128 needs with 8 threads"},
        {{"read-32"}, {600 * 1024}, 1, "--sizes: 614400 KB does not fit in half of the memory"},
        {{"read-32"}, {}, 9, "--threads"},
    };
    for (const Case& c : cases) {
        BandwidthOptions options;
        options.kernels = c.kernels;
        options.sizesKB = c.sizesKB;
        options.threads = c.threads;
        BandwidthPlan plan;
        const std::string refusal = PlanBandwidth(options, Sse2Only(), kRoom, 2, plan);
        if (*c.says == '\0')
            EXPECT_EQ(refusal, "");
        else
            EXPECT_EQ(refusal.compare(0, std::string(c.says).size(), c.says), 0) << refusal;
        EXPECT_EQ(refusal.find('\n'), std::string::npos);
    }
}

TEST(BandwidthPlan, TakesEveryRunnableKernelAndAllProcessorsWhereAsked)
{
    BandwidthOptions options;
    // One plan serves all three calls, so each call has to set the thread count anew.
    BandwidthPlan plan;
    ASSERT_EQ(PlanBandwidth(options, Sse2Only(), kRoom, 4, plan), "");
    // 32, 64 (in a 64-bit build only) and 128 bits; write-nt-32 needs SSE2 too.
    EXPECT_EQ(plan.kernels.size(), sizeof(void*) == 8 ? 27u : 18u);
    EXPECT_EQ(plan.threads, 1);
    options.allThreads = true;
    ASSERT_EQ(PlanBandwidth(options, Sse2Only(), kRoom, 4, plan), "");
    EXPECT_EQ(plan.threads, 4);
    // Switched off again, so that the 4 threads below come from the peak option alone.
    options.allThreads = false;
    options.peak = true;  // the peak looks at every thread count unless told
    ASSERT_EQ(PlanBandwidth(options, Sse2Only(), kRoom, 4, plan), "");
    EXPECT_EQ(plan.threads, 4);
    EXPECT_TRUE(plan.peak);
}

// A measured row of 64 KB: 10 passes of 1 MiB (the bus 'busShare' times that) in each run's 'ns'.
BandwidthSample Sample(const char* kernel, int threads, double busShare, std::vector<uint64_t> ns)
{
    BandwidthSample sample;
    sample.kernel = kernel;
    sample.workingSetBytes = 64 * 1024;
    sample.blockBytes = 64 * 1024;
    sample.threads = threads;
    sample.kernelBytesPerPass = 1024 * 1024;
    sample.busBytesPerPass = busShare * 1024 * 1024;
    sample.passes.assign(ns.size(), 10);
    sample.ns = std::move(ns);
    sample.measured = true;
    return sample;
}

TEST(BandwidthReportValue, HoldsTheFieldsScriptsRead)
{
    BandwidthReport report;
    report.kernels = ListKernels(Sse2Only());
    BandwidthSample sample = Sample("copy-128", 1, 1.5, {10000000});
    sample.blockBytes = 32 * 1024;
    report.survey.results.push_back(sample);
    const std::string json = RenderResultJson(BandwidthResult(report));
    for (const char* text :
         {"\"test\": \"bandwidth\"", "\"name\": \"read-512\", \"width_bits\": 512, \"available\": false, "
                                     "\"missing\": \"needs AVX-512F\"",
          "\"kernel\": \"copy-128\", \"size_kb\": 64, \"threads\": 1, \"mb_s\": 1000.000, "
          "\"bus_mb_s\": 1500.000"})
        EXPECT_NE(json.find(text), std::string::npos) << text << "\n" << json;
    EXPECT_EQ(json.find("\"best\""), std::string::npos);  // the peak only with --peak
}

// Rates from bytes and microseconds: equal to the last bit natively, not in the x87's wider
// arithmetic of the 32-bit build.
void ExpectRuns(const std::vector<double>& runs, const std::vector<double>& expected)
{
    ASSERT_EQ(runs.size(), expected.size());
    for (size_t i = 0; i < runs.size(); ++i)
        EXPECT_DOUBLE_EQ(runs[i], expected[i]) << "run " << i + 1;
}

TEST(BandwidthResult, EachRowGivesAKernelAndABusRateLabelledWhereItWasMeasured)
{
    BandwidthReport report;
    report.runs = 2;
    BandwidthSample sample = Sample("write-128", 2, 2, {10000000, 20000000});
    sample.streamingRates = {1200.0, 700.0};
    report.survey.results.push_back(sample);
    sample.place = "L2";
    report.survey.results.push_back(sample);
    const ResultRecord record = BandwidthResult(report);
    ASSERT_EQ(record.figures.size(), 6u);
    EXPECT_EQ(record.figures[0].Key(), "rate{kernel=write-128,size_kb=64,threads=2}");
    ExpectRuns(record.figures[0].runs, {1000.0, 500.0});
    EXPECT_EQ(record.figures[1].Key(), "bus_rate{kernel=write-128,size_kb=64,threads=2}");
    ExpectRuns(record.figures[1].runs, {2000.0, 1000.0});
    // The same calls read a second time: shown, never judged beside the rate.
    EXPECT_EQ(record.figures[2].Key(), "streaming_rate{kernel=write-128,size_kb=64,threads=2}");
    ExpectRuns(record.figures[2].runs, {1200.0, 700.0});
    EXPECT_TRUE(record.figures[0].judged);
    EXPECT_FALSE(record.figures[2].judged);
    EXPECT_EQ(record.figures[3].Key(), "rate{kernel=write-128,place=L2,size_kb=64,threads=2}");
    for (const ResultFigure& figure : record.figures)
        EXPECT_EQ(figure.unit, FigureUnit::MibPerSecond);
}

// For one thread the rate while all stream is the rate itself: no figure, no text column;
// a report with a row of several threads has the column, and "-" in its one-thread rows.
TEST(BandwidthResult, TheRateWhileAllStreamOnlyWhereSeveralThreadsRan)
{
    BandwidthReport report;
    report.runs = 1;
    BandwidthSample one = Sample("read-128", 1, 1, {10000000});
    one.streamingRates = {1000.0};
    report.survey.results.push_back(one);
    EXPECT_EQ(BandwidthResult(report).figures.size(), 2u);
    EXPECT_EQ(RenderBandwidthText(report).find("all stream"), std::string::npos);

    BandwidthSample two = Sample("read-128", 2, 1, {10000000});
    two.streamingRates = {1234.5};
    report.survey.results.push_back(two);
    const std::string text = RenderBandwidthText(report);
    EXPECT_NE(text.find("all stream MiB/s"), std::string::npos) << text;
    const size_t oneRow = text.find("\nread-128 "), twoRow = text.find("\nread-128 ", oneRow + 1);
    ASSERT_NE(twoRow, std::string::npos) << text;
    EXPECT_EQ(text.substr(text.find('\n', oneRow + 1) - 2, 2), " -") << text;
    EXPECT_EQ(text.substr(text.find('\n', twoRow + 1) - 9, 9), " 1234.500") << text;
    const std::string csv = RenderBandwidthCsv(report);
    EXPECT_NE(csv.find(",streaming_mb_s,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",1234.500,"), std::string::npos) << csv;
    const std::string json = RenderResultJson(BandwidthResult(report));
    EXPECT_NE(json.find("\"streaming_mb_s\": 1234.500"), std::string::npos) << json;
}

}  // namespace
