// The machine's model as hwloc describes a topology: this system's, or one given as
// hwloc's synthetic description or XML export (the tests' machines). Linux only.
#pragma once

#include <string>

#include "engine/machine/MachineTopology.h"

// "pack:2 numa:2 l3:1 core:8 pu:2": every processor allowed. An empty source when hwloc
// refuses the description.
MachineTopology TopologyFromSynthetic(const std::string& description);
// An XML export, its allowed set as written there; an empty source when it cannot be read.
MachineTopology TopologyFromXml(const std::string& path);
// This system's, the allowed set narrowed to the process's affinity; an empty source when
// hwloc cannot read it.
MachineTopology TopologyOfThisSystem();
