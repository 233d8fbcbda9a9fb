// The engine tests' scripted services.
#include "EngineTestSupport.h"

// Clears the record before scripting the run; the block limit is 128 * 1048576 = 134217728 bytes.
void ScriptForEngineTest(FakeServices& services, uint32_t elapsedMs, int failAt)
{
    services.ClearRecord();
    services.StepClock(elapsedMs).FailAllocation(failAt).LimitBlocks(size_t(128) << 20).ReuseBlocks();
}
