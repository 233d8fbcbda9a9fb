// Scripted clock and heap for the engine tests, plugged in through MeasurementServices.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/MeasurementServices.h"
#include "engine/ProgressSink.h"
#include "engine/ResultTable.h"

// Every measurement reads the clock twice; the fake clock makes each pair `elapsedMs` apart.
// Allocation number `failAt` (counting from 0) fails, and so does any block over 128 MB;
// every call is recorded. Blocks come from two reused arenas and are never really freed.
struct FakeServices
{
    static uint32_t elapsedMs;
    static int failAt;
    static int clockReads;
    static std::vector<size_t> allocations;  // requested sizes, in order
    static std::vector<void*> blocks;         // blocks handed out, in order
    static std::vector<void*> releases;       // blocks freed, in order
    // When set, allocation i hands out provided[i] instead of a fresh block (not freed).
    static std::vector<void*> provided;

    static void Reset(uint32_t elapsed = 0, int failAllocation = -1);
    static const MeasurementServices& Services(bool hasMmx = true);
    static void FreeAll();
};

// Records every progress line as (x, y, text).
class RecordingSink : public ProgressSink
{
public:
    struct Line
    {
        int x;
        int y;
        std::string text;
        bool operator==(const Line& other) const
        {
            return x == other.x && y == other.y && text == other.text;
        }
    };
    void WriteAt(int x, int y, const char* text) override { lines.push_back({x, y, text}); }
    std::vector<Line> lines;
};

// A result table whose entries start out as recognisable leftovers of an earlier test.
struct TableFixture
{
    CResultEntry entries[kResultCapacity];
    int count = -7;
    ResultTable table{entries, count};
    TableFixture();
    bool IsLeftover(int index) const;
};
