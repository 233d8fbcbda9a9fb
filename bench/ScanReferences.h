// Independent references for the scan: the same methods in code of their own (blocks, cycle,
// loops and clock), so that a fault in the scan's code does not repeat in its yardstick.
#pragma once

#include <cstddef>

// MB/s of REP MOVSD ping-pong copies between two touched blocks of 'bytes' (a multiple of 4),
// repeated until one timed run lasts at least 20 ms, megabytes counted as the program counts
// them (two copies a repeat, every byte twice). With byteTail, each REP MOVSD is followed by
// a REP MOVSB of the bytes left over (none), as the program's kernel does. 0 when the blocks
// cannot be had.
double ReferencePingPongMBs(size_t bytes, bool byteTail = false);

// ns per load of a dependent chain through one touched block of 'bytes' in a random cyclic
// order, one load per 64-byte line, walked until one timed run lasts at least 20 ms. 0 when
// the block cannot be had.
double ReferenceChaseNs(size_t bytes);
