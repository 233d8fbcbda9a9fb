// What the engine tests share: their scripted services, a recording sink and a table of
// leftovers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ProgressSink.h"
#include "engine/ResultTable.h"
#include "tests/support/FakeServices.h"

// Scripts 'services' for a run of an engine procedure: each measurement lasts 'elapsedMs',
// allocation 'failAt' (from 0) fails and so does any block over 128 MB; the others come from
// two reused blocks. The record starts empty.
void ScriptForEngineTest(FakeServices& services, uint32_t elapsedMs, int failAt = -1);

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
