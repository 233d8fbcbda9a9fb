// tarvolen-cli info: the processor's caches, MMX and the two clocks, in the three formats.
#pragma once

#include <cstdint>
#include <string>

#include "cli/CommandLine.h"
#include "engine/PreciseClockInfo.h"
#include "engine/machine/ProcessorInfo.h"
#include "report/ReportValue.h"

struct InfoFacts
{
    ProcessorInfo processor;
    PreciseClockInfo precise;
    uint64_t preciseStepNs = 0;   // smallest step seen between two readings
    ReportValue machine;          // the "machine" object, first in JSON; null leaves it out
    std::string machineText;      // its lines at the head of the text
};

// Asks the processor and the clocks.
InfoFacts GatherInfo();

std::string RenderInfo(const InfoFacts& facts, CliFormat format);
