// The random cycle through a block's lines.
#include "engine/RandomCycle.h"

static_assert(sizeof(size_t) == sizeof(void*), "a line's word holds an address");

void LinkRandomLines(unsigned char* base, size_t lineBytes, size_t first, size_t count,
                     CycleShuffler& shuffler)
{
    auto word = [base, lineBytes](size_t line) -> size_t& {
        return *reinterpret_cast<size_t*>(base + line * lineBytes);
    };
    // The permutation is kept in the lines themselves, as indices, then turned into
    // addresses: no second array of the block's size is needed.
    for (size_t i = 0; i < count; ++i)
        word(first + i) = i;
    for (size_t i = count - 1; i > 0; --i) {
        const size_t j = shuffler.Below(i);  // j < i: Sattolo, one cycle
        const size_t t = word(first + i);
        word(first + i) = word(first + j);
        word(first + j) = t;
    }
    for (size_t i = 0; i < count; ++i) {
        const size_t next = first + word(first + i);
        word(first + i) = reinterpret_cast<size_t>(base + next * lineBytes);
    }
}
