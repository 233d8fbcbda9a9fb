// The warm-up before measuring: a short measurement run again and again until two in a row
// agree, so that the processor's clock frequency has finished ramping up.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct WarmUpBounds
{
    double agreement = 0.02;           // two rates agree within this share of the larger
    uint64_t maxNs = 2000000000;       // no measurement starts that would end beyond this
    int maxMeasurements = 100;
};

struct WarmUpResult
{
    uint64_t elapsedNs = 0;  // from before the first measurement to after the last
    int measurements = 0;
    bool settled = false;    // the last two agreed
    double lastRate = 0;     // the last measurement's rate
};

// Whether two rates agree: both positive and finite, and apart by at most 'agreement' times
// the larger.
bool RatesAgree(double first, double second, double agreement);

// Runs 'measure' (a short measurement that returns a rate) until two successive rates agree,
// or until the bounds stop it: after maxMeasurements, or when another measurement as long as
// the last one would end beyond maxNs on 'readNs' (so the first one always runs). 'readNs' is
// read once before the first measurement and once after each.
WarmUpResult WarmUp(const std::function<double()>& measure,
                    const std::function<uint64_t()>& readNs, const WarmUpBounds& bounds = {});

// "" for a settled warm-up; otherwise the sentence that says how long it ran without settling.
std::string WarmUpWarning(const WarmUpResult& result, const WarmUpBounds& bounds);
