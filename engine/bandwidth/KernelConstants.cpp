// The constants the kernels load: the write pattern and the triad's s.
#include "engine/bandwidth/BandwidthKernel.h"

#define TV_PATTERN_8 kWritePatternByte, kWritePatternByte, kWritePatternByte, kWritePatternByte, \
                     kWritePatternByte, kWritePatternByte, kWritePatternByte, kWritePatternByte

alignas(64) const unsigned char kWritePatternLine[64] = {
    TV_PATTERN_8, TV_PATTERN_8, TV_PATTERN_8, TV_PATTERN_8,
    TV_PATTERN_8, TV_PATTERN_8, TV_PATTERN_8, TV_PATTERN_8,
};

alignas(64) const double kTriadScaleLine[8] = {
    kTriadScale, kTriadScale, kTriadScale, kTriadScale,
    kTriadScale, kTriadScale, kTriadScale, kTriadScale,
};
