// The measurement clock.
#include <gtest/gtest.h>

#include "engine/Clock.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

TEST(ReadClockMs, CountsWallTimeNotProcessorTime)
{
    // A steady wall clock never goes back; and it moves while the thread does not run.
    const uint32_t before = ReadClockMs();
#ifdef _WIN32
    Sleep(30);
#else
    struct timespec pause = {0, 30 * 1000 * 1000};
    nanosleep(&pause, nullptr);
#endif
    const uint32_t after = ReadClockMs();
    EXPECT_GE(after - before, 25u);
}
