// What the operating system tells of the machine: one source file per system.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct OperatingSystemFacts
{
    std::optional<std::string> os;
    std::optional<std::string> kernel;
    std::optional<std::string> modelName;  // the system's own name for the processor
    std::optional<std::string> microcode;
    std::optional<int> logicalProcessors;
    std::optional<int> physicalProcessors;  // Linux only: Windows's cores are the model's
    std::optional<uint64_t> memoryMB;
    std::optional<int> numaNodes;
    std::optional<std::string> governor;
    std::optional<std::string> thp;
};

OperatingSystemFacts ReadOperatingSystemFacts();
