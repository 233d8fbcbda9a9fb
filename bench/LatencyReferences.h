// An independent pointer chase in huge pages for the latency building blocks: the same
// method in code of its own (block, page advice, cycle, loop and clock).
#pragma once

#include <cstddef>
#include <cstdint>

struct ReferenceChase
{
    double nsPerLoad = 0;      // 0 when the block cannot be had
    uint64_t hugeBytes = 0;    // the process's AnonHugePages grown by touching the block
};

// ns per load of a dependent chain through a touched block of 'bytes' aligned to 2 MB, with
// huge pages asked for (madvise(MADV_HUGEPAGE)) or refused (MADV_NOHUGEPAGE), in a random
// cyclic order of its 64-byte lines (std::shuffle): the loads for a run of about 50 us found
// by doubling, then the median of 201 such runs (std::chrono's steady clock). Linux only;
// elsewhere the block has small pages.
ReferenceChase ReferenceHugeChase(size_t bytes, bool huge);
