// Progress lines and the status beside them.
#include "cli/runs/ConsoleProgress.h"

#include <cstdio>

#include "cli/ConsoleStreams.h"
#include "cli/text/Cp1250.h"
#include "engine/MeasurementServices.h"

namespace {

std::string Seconds(uint64_t ns)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(ns) / 1e9);
    return text;
}

}  // namespace

ConsoleProgress::ConsoleProgress(Writer writer, bool terminal, int steps,
                                 std::function<uint64_t()> clockNs)
    : m_write(std::move(writer)), m_terminal(terminal), m_steps(steps),
      m_clockNs(std::move(clockNs)), m_startNs(m_clockNs()), m_run(0), m_runs(1), m_done(0),
      m_statusLength(0), m_lineStatusWritten(false), m_lineStatusNs(0), m_finished(false)
{
}

void ConsoleProgress::RunStarting(int run, int runs)
{
    m_run = run;
    m_runs = runs;
}

void ConsoleProgress::WriteAt(int /*x*/, int /*y*/, const char* text)
{
    std::string line;
    if (m_runs > 1)
        line = "[run " + std::to_string(m_run + 1) + "/" + std::to_string(m_runs) + "] ";
    Step(line + Cp1250ToUtf8(text) + "\n");
}

void ConsoleProgress::Line(const std::string& utf8)
{
    EraseStatus();
    m_write(utf8);
    ShowStatus();
}

void ConsoleProgress::Step()
{
    ++m_done;
    EraseStatus();
    ShowStatus();
}

void ConsoleProgress::Step(const std::string& utf8)
{
    EraseStatus();
    m_write(utf8);
    ++m_done;
    ShowStatus();
}

void ConsoleProgress::SetSteps(int steps)
{
    m_steps = steps;
}

void ConsoleProgress::Finish()
{
    EraseStatus();
    m_finished = true;
}

std::string ConsoleProgress::StatusText(int done, int steps, uint64_t elapsedNs)
{
    const bool known = steps > 0 && done <= steps;
    std::string text = "step " + std::to_string(done) +
                       (known ? " of " + std::to_string(steps) : std::string()) + ", " +
                       Seconds(elapsedNs) + " elapsed";
    if (known && done > 0) {
        const double rest = static_cast<double>(elapsedNs) / done * (steps - done);
        text += ", about " + Seconds(static_cast<uint64_t>(rest)) + " left";
    }
    return text;
}

void ConsoleProgress::EraseStatus()
{
    if (m_statusLength == 0)
        return;
    m_write("\r" + std::string(m_statusLength, ' ') + "\r");
    m_statusLength = 0;
}

void ConsoleProgress::ShowStatus()
{
    const uint64_t nowNs = m_clockNs();
    const uint64_t elapsedNs = nowNs - m_startNs;
    if (m_finished || elapsedNs < kStatusDelayNs)
        return;
    const std::string status = StatusText(m_done, m_steps, elapsedNs);
    if (m_terminal) {
        m_write(status);
        m_statusLength = status.size();
        return;
    }
    if (m_lineStatusWritten && nowNs - m_lineStatusNs < kLineStatusEveryNs)
        return;
    m_write("progress: " + status + "\n");
    m_lineStatusWritten = true;
    m_lineStatusNs = nowNs;
}

ConsoleProgress ProgressOnStandardError(int steps)
{
    // The clock's own services: reading it needs nothing else of them.
    static SystemServices clock;
    return ConsoleProgress([](const std::string& text) { WriteUtf8(StdStream::Error, text); },
                           IsTerminal(StdStream::Error), steps,
                           [] { return clock.ReadPreciseNs(); });
}
