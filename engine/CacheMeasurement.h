// The cache and main memory test: ping-pong copies at L1, L2 and main memory sizes.
#pragma once

#include "engine/MeasurementServices.h"
#include "engine/ProgressSink.h"
#include "engine/ResultTable.h"

// Runs the three stages of PlanCacheTest (L1 cache, L2 cache, main memory) for the given
// cache sizes in KB, fills entries 0 to 2 and then sets the count to 3. Writes two progress
// lines per stage.
// A stage whose blocks cannot be allocated is not run: the test stops there with one
// progress line saying so, and the count says how many stages were measured before it.
void RunCacheTest(ResultTable& table, int nL1KB, int nL2KB, ProgressSink& sink,
                  MeasurementServices& services);
