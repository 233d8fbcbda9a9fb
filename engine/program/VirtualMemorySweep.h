// The virtual memory sweep: fill rates of freshly allocated blocks of growing size.
#pragma once

#include "engine/program/MeasurementObserver.h"
#include "engine/MeasurementServices.h"
#include "engine/program/ProgressSink.h"
#include "engine/program/ResultTable.h"

// The measurement alone: each size of PlanSweep allocated, filled once in the timed bracket
// and given back, every step told to 'observer' as plain data ('thread' says which thread
// measures). It stops at a block that cannot be allocated.
void MeasureSweep(int nStartMB, int nEndMB, int nStepMB, MeasurementServices& services,
                  MeasurementObserver& observer, int thread);

// The sweep as the window runs it: MeasureSweep through the sweep's formatter.
// Measures the sizes start, start + step, ... up to end (all in MB), one block at a time:
// allocate, fill once under the clock, free, and append one entry per size. Writes two
// rows of progress per size through the sink, formatting them in szLine.
//
// The count is set to 0 first and then counts the complete entries. The sweep measures
// nothing for a negative start, a step that is not positive or a start above the end, and
// stops before a 101st size, before a block of 2048 MB or more, and at a block that cannot
// be allocated (with one progress row saying which size it was).
void RunVirtualMemorySweep(ResultTable& table, int nStartMB, int nEndMB, int nStepMB,
                           ProgressSink& sink, char (&szLine)[100],
                           MeasurementServices& services);
