// The one rate rule of the measurements that count bytes over nanoseconds.
#pragma once

// Bytes over nanoseconds in MiB (2^20 bytes) per second. NaN for no time (0 ns, or less): a
// rate that was not obtained is a missing figure, never 0 and never infinity.
double MiBPerSecond(double bytes, double ns);
