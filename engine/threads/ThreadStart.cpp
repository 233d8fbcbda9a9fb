// The system's threads.
#include "engine/threads/ThreadStart.h"

#include <utility>

std::thread StartThread(std::function<void()> body)
{
    // Moved to spare a copy; an exception escaping 'body' calls std::terminate.
    return std::thread(std::move(body));
}
