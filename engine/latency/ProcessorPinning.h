// The processors by the system's own numbers, and a thread's place on one of them, for
// measurements between two given processors.
#pragma once

#include <vector>

// The numbers of the processors this process may run on, ascending (on Windows those of the
// process's processor group); empty when the system does not tell.
std::vector<int> AllowedProcessors();

// Pins the calling thread to processor number 'processor'; false when the system refuses or
// the number is not one of AllowedProcessors().
bool PinThisThreadTo(int processor);
