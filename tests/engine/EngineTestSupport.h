// What the engine tests share: their scripted services and a recording sink. (Their tables of
// leftovers are tests/support/LeftoverEntries.h.)
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ProgressSink.h"
#include "tests/support/FakeServices.h"
#include "tests/support/LeftoverEntries.h"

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
