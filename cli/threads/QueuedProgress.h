// A progress sink that holds the lines back until nothing is being measured.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/program/ProgressSink.h"

// One measuring thread writes its progress lines here while the others may still be inside
// a timed interval; Flush passes them on to 'target' at a moment when no thread measures (at
// the barrier, while every thread waits, and after the run).
class QueuedProgress final : public ProgressSink
{
public:
    explicit QueuedProgress(ProgressSink& target) : m_target(target) {}

    void WriteAt(int x, int y, const char* text) override;
    void Flush();

private:
    struct Line
    {
        int x;
        int y;
        std::string text;
    };

    ProgressSink& m_target;
    std::mutex m_mutex;
    std::vector<Line> m_lines;
};
