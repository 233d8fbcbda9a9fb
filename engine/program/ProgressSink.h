// Where a test procedure writes its progress lines.
#pragma once

// The engine never draws: each progress line leaves it through a sink that its caller
// supplies. The window writes the text at (x, y) of its client area; tests record it.
class ProgressSink
{
public:
    virtual ~ProgressSink() {}
    // text is a zero-terminated Windows-1250 string, written whole with its top-left
    // corner at (x, y).
    virtual void WriteAt(int x, int y, const char* text) = 0;
};

// Writes nothing: for runs whose lines nobody reads.
class SilentProgress final : public ProgressSink
{
public:
    void WriteAt(int, int, const char*) override {}
};
