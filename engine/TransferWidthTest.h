// The transfer width test: the same 2 MB copied in 8-, 16-, 32- and 64-bit elements.
#pragma once

#include <cstdint>

#include "engine/MeasurementServices.h"
#include "engine/ProgressSink.h"
#include "engine/ResultTable.h"

// Times 50 passes over 2 MB at 8, 16 and 32 bits (entries 0 to 2, count 3) and, when
// bAllowMmx is true and the processor has MMX, at 64 bits through MMX (entry 3, count 4).
// A stage whose blocks cannot be allocated ends the test there with one progress line saying
// so; the count then says how many stages were measured.
void RunTransferWidthTest(ResultTable& table, bool bAllowMmx, ProgressSink& sink,
                          MeasurementServices& services);

// Each stage copies one 2 MB block onto another 50 times; every byte is read and written,
// so a stage counts 200 MB.
const uint32_t kTransferWidthBlockBytes = 2097152;
const uint32_t kTransferWidthPasses = 50;
const double kTransferWidthMegabytes = 200;
