// Threads for latency, loaded and c2c in tests: each member on fake services of its own,
// pinned nowhere (the threads may run anywhere), on the processors given as allowed.
#pragma once

#include <memory>
#include <vector>

#include "engine/latency/LatencyTeam.h"
#include "tests/support/FakeServices.h"

struct FakeLatencyThreads
{
    explicit FakeLatencyThreads(std::vector<int> allowed)
    {
        for (size_t i = 0; i < allowed.size(); ++i) {
            fakes.emplace_back(new FakeServices);
            threads.services.push_back(fakes.back().get());
        }
        threads.allowed = allowed;
        threads.pinTo = [](int) { return true; };
    }

    std::vector<std::unique_ptr<FakeServices>> fakes;
    LatencyThreads threads;
};
