// Progress lines and the terminal's status line.
#include "cli/runs/ConsoleProgress.h"

#include <cstdio>

#include "cli/text/Cp1250.h"

// Writes progress lines and keeps a status line below them: each WriteAt erases the status, writes
// its line, counts it and draws the status anew. RunStarting only stores the run's numbers for the
// next line. Finish must come last, or the status stays on the terminal. m_startNs is set by
// calling m_clockNs, so m_clockNs must stay declared before it.
ConsoleProgress::ConsoleProgress(Writer writer, bool statusLine, int linesPerRun,
                                 std::function<uint64_t()> clockNs)
    : m_write(std::move(writer)), m_statusLine(statusLine), m_linesPerRun(linesPerRun),
      m_clockNs(std::move(clockNs)), m_startNs(m_clockNs()), m_run(0), m_runs(1), m_linesDone(0),
      m_statusLength(0)
{
}

void ConsoleProgress::RunStarting(int run, int runs)
{
    m_run = run;
    m_runs = runs;
}

void ConsoleProgress::WriteAt(int /*x*/, int /*y*/, const char* text)
{
    EraseStatus();
    std::string line;
    if (m_runs > 1)
        line = "[run " + std::to_string(m_run + 1) + "/" + std::to_string(m_runs) + "] ";
    m_write(line + Cp1250ToUtf8(text) + "\n");
    ++m_linesDone;
    DrawStatus();
}

void ConsoleProgress::Finish()
{
    EraseStatus();
}

void ConsoleProgress::EraseStatus()
{
    if (m_statusLength == 0)
        return;
    // A carriage return only moves the cursor, so spaces must cover the old text.
    m_write("\r" + std::string(m_statusLength, ' ') + "\r");
    m_statusLength = 0;
}

void ConsoleProgress::DrawStatus()
{
    if (!m_statusLine)
        return;
    const uint64_t elapsedNs = m_clockNs() - m_startNs;
    if (elapsedNs < kStatusDelayNs)
        return;
    // Lines are counted across all runs: with 10 per run and 5 runs, 20 lines done give 40 %.
    const long long total = static_cast<long long>(m_linesPerRun) * m_runs;
    const long long percent = total > 0 ? 100LL * m_linesDone / total : 0;
    char status[96];
    std::snprintf(status, sizeof status, "run %d of %d, %lld %% done, %.1f s", m_run + 1, m_runs,
                  percent > 100 ? 100 : percent, static_cast<double>(elapsedNs) / 1e9);
    m_write(status);
    m_statusLength = std::string(status).size();
}
