// The engine tests' scripted services and table of leftovers.
#include "EngineTestSupport.h"

#include <cstdio>
#include <cstring>

void ScriptForEngineTest(FakeServices& services, uint32_t elapsedMs, int failAt)
{
    services.ClearRecord();
    services.StepClock(elapsedMs).FailAllocation(failAt).LimitBlocks(size_t(128) << 20).ReuseBlocks();
}

TableFixture::TableFixture()
{
    for (int i = 0; i < kResultCapacity; ++i) {
        std::snprintf(entries[i].m_szCaption, sizeof entries[i].m_szCaption, "old caption %d", i);
        std::snprintf(entries[i].m_szRate, sizeof entries[i].m_szRate, "old rate %d", i);
        entries[i].m_fRate = -1.0f - i;
    }
}

bool TableFixture::IsLeftover(int index) const
{
    char caption[100];
    std::snprintf(caption, sizeof caption, "old caption %d", index);
    return std::strcmp(entries[index].m_szCaption, caption) == 0 &&
           entries[index].m_fRate == -1.0f - index;
}
