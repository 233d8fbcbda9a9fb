// A measuring thread's place: pinning within the processors this process may use, as the
// machine's model (engine/machine/ThisMachineTopology.h) names them.
#pragma once

#include <vector>

// The numbers of the processors this process may run on, ascending (on Windows those of the
// process's processor group); empty when the system does not tell.
std::vector<int> AllowedProcessors();
// How many they are: at least 1.
int AllowedProcessorCount();

// Pins the calling thread to processor number 'processor'; false when the system refuses or
// the number is not one of AllowedProcessors().
bool PinThisThreadTo(int processor);

// Pins the calling thread to the allowed processor number 'index' (counted modulo the
// allowed processors, ascending), so that the threads of one measurement run on distinct
// processors while there are enough of them. False when the system does not allow it; the
// thread then runs wherever the system puts it.
bool PinCurrentThread(int index);
