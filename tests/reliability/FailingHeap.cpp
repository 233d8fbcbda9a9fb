// Allocation failures on demand for the view's tests.
#include "FailingHeap.h"

#include <cstdlib>

int FailingHeap::failAt = -1;
int FailingHeap::allocations = 0;
int FailingHeap::failures = 0;
int FailingHeap::outstanding = 0;

namespace {

void* Allocate(size_t size)
{
    // Compares the number before counting the call: failAt 2 fails the third call, and -1 matches
    // none.
    if (FailingHeap::allocations++ == FailingHeap::failAt)
    {
        ++FailingHeap::failures;
        return nullptr;
    }
    void* block = std::malloc(size);
    if (block != nullptr)
        ++FailingHeap::outstanding;
    return block;
}

void Release(void* block)
{
    // Releasing null is allowed and leaves the count alone, as a failed allocation never raised
    // it.
    if (block != nullptr)
        --FailingHeap::outstanding;
    std::free(block);
}

}  // namespace

void FailingHeap::Reset(int failAllocation)
{
    failAt = failAllocation;
    allocations = 0;
    failures = 0;
    // Call this with no blocks held: freeing an earlier one afterwards would take the count below
    // zero.
    outstanding = 0;
}

const MeasurementServices& FailingHeap::Services()
{
    static const MeasurementServices services = {RealServices().readClockMs, Allocate, Release,
                                                 RealServices().hasMmx};
    return services;
}
