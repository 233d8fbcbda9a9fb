// A progress sink that keeps every line it is given, for tests to read back.
#pragma once

#include <string>
#include <vector>

#include "engine/program/ProgressSink.h"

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
