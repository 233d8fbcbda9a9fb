// The stages of the three tests: block sizes, repeats, megabytes and progress lines.
#include "engine/program/MeasurementPlan.h"

#include "engine/program/SweepSizes.h"

namespace {

const double kBytesPerMegabyte = 1048576.0;

// A copy moves each of its block's bytes once read and once written.
const int kCopyCountsEachByte = 2;

// The cache stages: half the L1 size, half the L2 size (the two blocks together fill the
// cache) and sixteen times the L2 size, each in KB; and their ping-pong repeats.
struct CacheStage
{
    int64_t bytesPerKB;
    bool fromL1;
    uint32_t repeats;
};
const CacheStage kCacheStages[] = {
    {512, true, 10000},
    {512, false, 1000},
    {16384, false, 50},
};

// Each sweep size writes a line before its fill and two after it; every stage of the other
// tests one line before and one after.
const int kSweepLinesPerSize = 3;
const int kLinesPerStage = 2;

const int64_t kTransferWidthBlockBytes = 2097152;
const uint32_t kTransferWidthPasses = 50;
const unsigned kTransferWidths[] = {8, 16, 32, 64};
const int kWidthsWithoutMmx = 3;

}  // namespace

int MeasurementPlan::ProgressLines() const
{
    int lines = 0;
    for (int i = 0; i < count; ++i)
        lines += stages[i].progressLines;
    return lines;
}

MeasurementPlan PlanSweep(int nStartMB, int nEndMB, int nStepMB)
{
    MeasurementPlan plan;
    SweepSizes sizes(nStartMB, nEndMB, nStepMB);
    int64_t bytes = 0;
    while (plan.count < kResultCapacity && sizes.Next(bytes)) {
        // A fill writes each byte once; the sizes are whole megabytes.
        plan.stages[plan.count++] = {bytes, 1, 1, static_cast<double>(bytes >> 20),
                                     kSweepLinesPerSize, 0};
    }
    return plan;
}

MeasurementPlan PlanCacheTest(int nL1KB, int nL2KB)
{
    MeasurementPlan plan;
    for (const CacheStage& stage : kCacheStages) {
        const int64_t kilobytes = stage.fromL1 ? nL1KB : nL2KB;
        int64_t blockBytes = kilobytes * stage.bytesPerKB;
        if (blockBytes < 0 || blockBytes > INT32_MAX)
            blockBytes = -1;
        // Each repeat copies the second block onto the first and the first onto the second.
        const double bytes = static_cast<double>(blockBytes) * 2 * kCopyCountsEachByte *
                             static_cast<double>(stage.repeats);
        const float megabytes = static_cast<float>(bytes / kBytesPerMegabyte);
        plan.stages[plan.count++] = {blockBytes, 2, stage.repeats, megabytes, kLinesPerStage, 0};
    }
    return plan;
}

MeasurementPlan PlanTransferWidthTest(bool withMmx)
{
    MeasurementPlan plan;
    // Each pass copies the first block onto the second once.
    const double megabytes = static_cast<double>(kTransferWidthBlockBytes) * kCopyCountsEachByte *
                             kTransferWidthPasses / kBytesPerMegabyte;
    for (unsigned width : kTransferWidths) {
        if (plan.count == kWidthsWithoutMmx && !withMmx)
            break;
        plan.stages[plan.count++] = {kTransferWidthBlockBytes, 2, kTransferWidthPasses, megabytes,
                                     kLinesPerStage, width};
    }
    return plan;
}
