// Where a measurement's threads run: pure functions over the machine's model.
//   compact  one last-level-cache domain after another; in each, one hardware thread of every
//            core first and the SMT siblings after them
//   spread   round-robin over the last-level-cache domains, alternating NUMA nodes, so that
//            consecutive threads share as little as the machine allows
//   LIST     the processors as named ("0-3,8"), thread i on the i-th
// Without a placement, thread i runs on the i-th allowed processor in ascending order.
#pragma once

#include <string>
#include <vector>

#include "engine/machine/MachineTopology.h"

struct Placement
{
    enum class Policy { InOrder, Compact, Spread, List };
    Policy policy = Policy::InOrder;
    std::vector<int> processors;  // List's, as named
};

// The highest processor number a list may name: lists stay small whatever is typed.
const int kPlacementProcessorMax = 4095;

// Reads "compact", "spread" or a processor list; "" when it is one, else the sentence that
// says why not (a number out of range, a reversed range, a processor named twice).
std::string ParsePlacement(const std::string& text, Placement& placement);

// A list of processors like 0-3,8 for 'option': each once, ranges forwards. "" when read;
// otherwise why not, 'notAList' (with the numbers allowed) where a part is not a number.
std::string ParseProcessorList(const std::string& option, const std::string& text,
                               std::vector<int>& processors, const std::string& notAList);

// Why 'threads' threads cannot be placed so here (a listed processor this process may not
// use, more threads than the list names); "" when they can.
std::string PlacementRefusal(const Placement& placement, const MachineTopology& topology, int threads);

// The processor of each of 'threads' threads; with more threads than processors the order
// starts again, and they share. Empty when the model knows no allowed processor.
std::vector<int> PlaceThreads(const Placement& placement, const MachineTopology& topology, int threads);

// "compact", "spread", "list", "in order".
const char* PlacementPolicyName(Placement::Policy policy);
