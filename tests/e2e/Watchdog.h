// Ends a hung e2e run: after a time limit the program under test and the test process are
// terminated, so a window that nobody answers cannot stall the whole test run.
#pragma once

#include <windows.h>

// Starts the watchdog once per test process; later calls change nothing.
void StartWatchdog(unsigned seconds);
// The process that the watchdog ends first (null: none).
void WatchChildProcess(HANDLE hProcess);
