// Where a team's threads come from. A file of its own, so that a test program can link a
// definition of its own in its place and see a thread that cannot be started.
#pragma once

#include <functional>
#include <thread>

// A thread that runs 'body'; throws std::system_error when the system cannot start one.
std::thread StartThread(std::function<void()> body);
