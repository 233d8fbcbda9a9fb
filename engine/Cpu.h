// What the processor says of itself: the machine's one CPUID reader.
#pragma once

#include "engine/machine/Cpuid.h"
