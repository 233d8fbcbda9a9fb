// --placement for the commands that measure between processors: which processors latency's
// one thread, loaded's chaser and loaders, and c2c's pairs run on.
#pragma once

#include <string>
#include <vector>

#include "engine/machine/MachineTopology.h"
#include "engine/machine/Placement.h"

// The processors of 'threads' threads, each its own (thread i on processors[i]): the
// placement's order, or the allowed processors in order without one; "" when they can be
// had, else the sentence that refuses them (more threads than the placement has processors
// of their own, a listed processor not allowed).
std::string PlaceDistinct(const Placement& placement, const MachineTopology& topology, int threads,
                          std::vector<int>& processors);

// c2c's processors: --processors as listed, or every allowed processor in the placement's
// order (a list: its processors); empty 'processors' for every allowed one in order. Both
// options together are refused: each names the processors.
std::string C2cProcessors(const std::vector<int>& listed, const Placement& placement,
                          const MachineTopology& topology, std::vector<int>& processors);
