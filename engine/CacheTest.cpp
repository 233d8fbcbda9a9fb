#include "engine/CacheTest.h"

#include <cstdint>

#include "engine/Kernels.h"
#include "engine/Rate.h"
#include "engine/TextFormat.h"

namespace {

struct CacheStage
{
    const char* firstLine;
    int firstLineY;
    int doneLineY;
    uint32_t repeats;
    const char* rateFormat;
};

const CacheStage kStages[kCacheStageCount] = {
    {"L1 cache használata...tesztelés...", 10, 25, 10000, "L1 Átvitel: %fMB/s"},
    {"L2 cache használata...tesztelés...", 50, 65, 1000, "L2 Átvitel: %fMB/s"},
    {"Központi memória használata...tesztelés...", 90, 105, 50, "Közpmem Átvitel: %fMB/s"},
};

}  // namespace

uint32_t CacheStageRepeats(int stage)
{
    return kStages[stage].repeats;
}

// Each repeat moves two blocks, and a copy counts every byte twice (read and written): the
// 32-bit product of the size with 20000, 2000 or 200, as unsigned, scaled to megabytes.
float CacheStageMegabytes(int stage, int nL1KB, int nL2KB)
{
    switch (stage) {
    case 0:  return static_cast<float>(static_cast<uint32_t>(nL1KB) * 20000u) * (1.0f / 1024);
    case 1:  return static_cast<float>(static_cast<uint32_t>(nL2KB) * 2000u) * (1.0f / 1024);
    default: return static_cast<float>(static_cast<uint32_t>(nL2KB) * 200u) * (1.0f / 64);
    }
}

// Half the cache size for the cache stages (the two blocks together fill it), sixteen times
// the L2 size for main memory. -1 when the size is not a block size at all.
int64_t CacheStageBlockBytes(int stage, int nL1KB, int nL2KB)
{
    const int64_t bytes = stage == 0 ? int64_t(nL1KB) * 1024 / 2
                        : stage == 1 ? int64_t(nL2KB) * 1024 / 2
                                     : int64_t(nL2KB) * 16384;
    return (bytes < 0 || bytes > INT32_MAX) ? -1 : bytes;
}

void RunCacheTest(ResultTable& table, int nL1KB, int nL2KB, ProgressSink& sink,
                  MeasurementServices& services)
{
    for (int stage = 0; stage < kCacheStageCount; ++stage) {
        const CacheStage& s = kStages[stage];
        const float megabytes = CacheStageMegabytes(stage, nL1KB, nL2KB);
        const int64_t blockBytes = CacheStageBlockBytes(stage, nL1KB, nL2KB);

        void* first = blockBytes >= 0 ? services.Allocate(static_cast<size_t>(blockBytes)) : nullptr;
        void* second = first ? services.Allocate(static_cast<size_t>(blockBytes)) : nullptr;
        if (!second) {
            if (first)
                services.Release(first);
            char line[100];
            FormatText(line, "Nem sikerült két %u bájtos blokkot foglalni.",
                       static_cast<unsigned>(blockBytes));
            sink.WriteAt(10, s.firstLineY, line);
            table.SetCount(stage);
            return;
        }

        sink.WriteAt(10, s.firstLineY, s.firstLine);

        const uint32_t t0 = services.ReadClockMs();
        PingPongCopy(first, second, static_cast<uint32_t>(blockBytes), s.repeats);
        const uint32_t t1 = services.ReadClockMs();
        const uint32_t elapsed = t1 - t0;

        sink.WriteAt(10, s.doneLineY, "Teszt kész.");
        services.Release(first);
        services.Release(second);

        CResultEntry* entry = table.Entry(stage);
        entry->m_fRate = static_cast<float>(ComputeRate(megabytes, elapsed));
        FormatText(entry->m_szCaption, "Idő: %ums, %u teszt", elapsed, s.repeats);
        // The text shows the digits of the stored single-precision value.
        FormatText(entry->m_szRate, s.rateFormat, static_cast<double>(entry->m_fRate));
    }
    table.SetCount(kCacheStageCount);
}
