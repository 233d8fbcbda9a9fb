// The runner's progress sink: the engine's progress lines as UTF-8 lines on standard error,
// and on a terminal a status line for long runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "cli/runs/TestRunner.h"
#include "engine/ProgressSink.h"

// Each progress line becomes one line of text (prefixed with the run, "[run 2/5] ", when there
// is more than one). With the status line on, once a run has taken longer than kStatusDelayNs
// the last line on the terminal is a status ("run 2 of 5, 40 % done, 3.1 s") that each later
// progress line first erases and then draws again. It changes only when the engine writes a
// line, which never happens inside a timed interval: nothing runs beside a measurement.
class ConsoleProgress : public ProgressSink, public RunListener
{
public:
    using Writer = std::function<void(const std::string& utf8)>;

    ConsoleProgress(Writer writer, bool statusLine, int linesPerRun,
                    std::function<uint64_t()> clockNs);

    void WriteAt(int x, int y, const char* text) override;
    void RunStarting(int run, int runs) override;
    // Erases the status line, if one is shown.
    void Finish();

    static constexpr uint64_t kStatusDelayNs = 500000000;  // 0.5 s

private:
    void EraseStatus();
    void DrawStatus();

    Writer m_write;
    bool m_statusLine;
    int m_linesPerRun;
    std::function<uint64_t()> m_clockNs;
    uint64_t m_startNs;
    int m_run;
    int m_runs;
    int m_linesDone;
    size_t m_statusLength;  // characters of the status shown, 0 when none
};
