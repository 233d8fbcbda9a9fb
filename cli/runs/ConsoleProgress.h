// Every command's progress on standard error: its own lines as UTF-8, and for a command that
// runs longer than kStatusDelayNs a status of how far it is ("step 12 of 40, 3.1 s elapsed,
// about 7.2 s left").
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "cli/runs/TestRunner.h"
#include "engine/program/ProgressSink.h"

// On a terminal the status is the last line, drawn after each step and erased (carriage
// return, spaces, carriage return) before each later line, so that it moves along as one
// line. Elsewhere (a pipe, a file) nothing is ever rewritten: the status comes as a whole
// line of its own, at most once every kLineStatusEveryNs, so that a log of a long run says
// where it got to without a line per step. The status changes only at a step or a line,
// which never happens inside a timed interval: nothing runs beside a measurement.
//
// The tests' engine lines come through WriteAt, each a step (prefixed with the run,
// "[run 2/5] ", when there is more than one); other commands write Line and Step.
class ConsoleProgress : public ProgressSink, public RunListener
{
public:
    using Writer = std::function<void(const std::string& utf8)>;

    // 'terminal': whether standard error is one. 'steps': how many the command has, as far
    // as it knows yet (SetSteps can tell later); 0 when unknown.
    ConsoleProgress(Writer writer, bool terminal, int steps, std::function<uint64_t()> clockNs);

    void WriteAt(int x, int y, const char* text) override;
    void RunStarting(int run, int runs) override;

    // A line of the command's own (UTF-8, ending with '\n'), not a step.
    void Line(const std::string& utf8);
    // One step done; with its line (UTF-8, ending with '\n').
    void Step();
    void Step(const std::string& utf8);
    void SetSteps(int steps);
    // Erases the status line, if one is shown; lines written after it get no status.
    void Finish();

    static constexpr uint64_t kStatusDelayNs = 2000000000;        // 2 s
    static constexpr uint64_t kLineStatusEveryNs = 10000000000;   // 10 s

    // "step 12 of 40, 3.1 s elapsed, about 7.2 s left"; without the estimate before the first
    // step, and without "of N" when the steps are not known or have been exceeded.
    static std::string StatusText(int done, int steps, uint64_t elapsedNs);

private:
    void EraseStatus();
    void ShowStatus();

    Writer m_write;
    bool m_terminal;
    int m_steps;
    std::function<uint64_t()> m_clockNs;
    uint64_t m_startNs;
    int m_run;
    int m_runs;
    int m_done;
    size_t m_statusLength;     // characters of the status shown on the terminal, 0 when none
    bool m_lineStatusWritten;  // elsewhere: whether a status line has been written yet
    uint64_t m_lineStatusNs;   // and when the last one was
    bool m_finished;
};

// The progress of a command on this process's standard error and precise clock.
ConsoleProgress ProgressOnStandardError(int steps);
