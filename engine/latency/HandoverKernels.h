// The kernels that hand one cache line back and forth between two threads: one side waits
// for an even value and writes the next odd one, the other the reverse.
#pragma once

#include <cstddef>

// For 'rounds' rounds: waits until *line holds 'first' and makes it first + 1 in one
// compare-and-swap (lock cmpxchg, retried until it succeeds), then expects first + 2.
// Returns the value the next round would wait for.
size_t CasHandoverRounds(size_t* line, size_t first, size_t rounds);

// The same with a plain load that spins until *line holds 'first' and a plain store of
// first + 1 (x86 keeps the two in order for the other thread).
size_t StoreHandoverRounds(size_t* line, size_t first, size_t rounds);
