// A run's threads on this machine: --placement checked against the machine's model, each
// thread's processor, and the pinning that puts it there.
#pragma once

#include <string>
#include <vector>

#include "engine/machine/Placement.h"
#include "engine/threads/ProcessorAffinity.h"
#include "report/ReportValue.h"

// PlacementRefusal on this machine's model.
std::string PlacementRefusalHere(const Placement& placement, int threads);
// PlaceThreads on this machine's model; empty for one thread without a placement, which runs
// unpinned wherever the system puts it.
std::vector<int> PlaceThreadsHere(const Placement& placement, int threads);

// Pins thread i to processors[i]; false for a thread the list has no processor for.
ThreadPinning PinningTo(const std::vector<int>& processors);

// "compact" or "0,2,1,3": the policy's name, or a list's processors as typed.
std::string PlacementName(const Placement& placement);
// "0,2,1,3": each thread's processor in the threads' order.
std::string ThreadProcessorsText(const std::vector<int>& processors);

// What a report says of it: {"policy": "compact", "processors": [0, 2, 1, 3]}, and the line
// "placement: compact, threads on processors 0,2,1,3\n".
ReportValue PlacementValue(const Placement& placement, const std::vector<int>& processors);
std::string PlacementLine(const Placement& placement, const std::vector<int>& processors);
