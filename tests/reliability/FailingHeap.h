// The view's measurement services with one chosen allocation failing.
#pragma once

#include "engine/MeasurementServices.h"

// The real clock, heap and processor features, except that allocation number failAt
// (counting from 0 since Reset) answers nullptr. Counts what was allocated and freed.
struct FailingHeap
{
    static void Reset(int failAt);
    static const MeasurementServices& Services();

    static int failAt;
    static int allocations;  // calls, the failed one included
    static int failures;
    static int outstanding;  // blocks handed out and not yet freed
};
