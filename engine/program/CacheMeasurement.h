// The cache and main memory test: ping-pong copies at L1, L2 and main memory sizes.
#pragma once

#include "engine/program/MeasurementObserver.h"
#include "engine/MeasurementServices.h"
#include "engine/program/ProgressSink.h"
#include "engine/program/ResultTable.h"

// The measurement alone: the stages of PlanCacheTest, each with two blocks allocated, the
// ping-pong copied in the timed bracket and the blocks given back, every step told to
// 'observer' as plain data ('thread' says which thread measures). It stops at a stage whose
// blocks cannot be allocated.
void MeasureCacheTest(int nL1KB, int nL2KB, MeasurementServices& services,
                      MeasurementObserver& observer, int thread);

// The test as the window runs it: MeasureCacheTest through the test's formatter.
// Runs the three stages of PlanCacheTest (L1 cache, L2 cache, main memory) for the given
// cache sizes in KB, fills entries 0 to 2 and then sets the count to 3. Writes two progress
// lines per stage.
// A stage whose blocks cannot be allocated is not run: the test stops there with one
// progress line saying so, and the count says how many stages were measured before it.
void RunCacheTest(ResultTable& table, int nL1KB, int nL2KB, ProgressSink& sink,
                  MeasurementServices& services);
