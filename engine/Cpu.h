// What the processor says of itself.
#pragma once

// True when CPUID reports MMX (always on x86-64).
bool CpuHasMmx();
