// The machine's model from the records Windows gives: what ThisMachineTopology reads on
// Windows, taken apart from the calls so that records made by hand test it. Windows only.
#pragma once

#include <cstddef>

#include "engine/machine/MachineTopology.h"

// GetLogicalProcessorInformationEx(RelationAll)'s records, 'bytes' of them; a record that
// runs past the end stops the reading. The allowed processors are the caller's to add.
MachineTopology TopologyFromInformationEx(const unsigned char* records, size_t bytes);

// GetLogicalProcessorInformation's entries, 'bytes' of them.
MachineTopology TopologyFromInformation(const void* entries, size_t bytes);
