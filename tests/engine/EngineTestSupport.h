// What the engine tests share: their scripted services, and through tests/support the recording
// sink and the tables of leftovers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/program/ProgressSink.h"
#include "tests/support/FakeServices.h"
#include "tests/support/LeftoverEntries.h"
#include "tests/support/RecordingSink.h"

// Scripts 'services' for a run of an engine procedure: each measurement lasts 'elapsedMs',
// allocation 'failAt' (from 0) fails and so does any block over 128 MB; the others come from
// two reused blocks. The record starts empty.
void ScriptForEngineTest(FakeServices& services, uint32_t elapsedMs, int failAt = -1);
