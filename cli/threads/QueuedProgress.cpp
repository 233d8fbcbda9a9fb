// Progress lines held back and passed on.
#include "cli/threads/QueuedProgress.h"

// Copies each line into a queue under the mutex; Flush passes the lines on in their order of
// arrival and empties the queue, so none is shown twice.
void QueuedProgress::WriteAt(int x, int y, const char* text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.push_back({x, y, text ? text : ""});
}

void QueuedProgress::Flush()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Line& line : m_lines)
        m_target.WriteAt(line.x, line.y, line.text.c_str());
    m_lines.clear();
}
