// The transfer width test: the same 2 MB copied in 8-, 16-, 32- and 64-bit elements.
#pragma once

#include "engine/program/MeasurementObserver.h"
#include "engine/MeasurementServices.h"
#include "engine/program/ProgressSink.h"
#include "engine/program/ResultTable.h"

// The measurement alone: each stage of PlanTransferWidthTest (the MMX stage only when
// allowed and the processor has MMX) timed by TimeWidthCopy, every step told to 'observer'
// as plain data ('thread' says which thread measures). It stops at a stage whose blocks
// cannot be allocated.
void MeasureTransferWidth(bool bAllowMmx, MeasurementServices& services,
                          MeasurementObserver& observer, int thread);

// The test as the window runs it: MeasureTransferWidth through the test's formatter.
// Times the stages of PlanTransferWidthTest: 50 passes over 2 MB at 8, 16 and 32 bits
// (entries 0 to 2, count 3) and, when bAllowMmx is true and the processor has MMX, at 64 bits
// through MMX (entry 3, count 4).
// A stage whose blocks cannot be allocated ends the test there with one progress line saying
// so; the count then says how many stages were measured.
void RunTransferWidthTest(ResultTable& table, bool bAllowMmx, ProgressSink& sink,
                          MeasurementServices& services);
