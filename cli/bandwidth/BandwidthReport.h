// What the bandwidth command reports: the kernel table as this machine sees it, the survey's
// figures, and the theoretical peak beside the measured one.
#pragma once

#include <string>
#include <vector>

#include "engine/ProcessorFeatures.h"
#include "engine/machine/Placement.h"
#include "engine/bandwidth_run/BandwidthSurvey.h"
#include "engine/machine/MemoryModules.h"

// One row of the kernel table: whether it runs here, and why not.
struct KernelListing
{
    std::string name;
    unsigned widthBits;
    bool available;
    std::string missing;  // "needs AVX-512F"; empty when available
};

struct BandwidthReport
{
    std::vector<KernelListing> kernels;  // every row of the table
    int threads = 1;
    int runs = 1;
    bool peak = false;
    std::vector<int> sizesKB;            // as asked; empty: from the levels
    Placement placement;                 // --placement, and each thread's processor (empty
    std::vector<int> threadProcessors;   // for one unpinned thread)
    BandwidthSurvey survey;
    TheoreticalPeak theoretical;         // read with --peak only
};

// Every row of the table with its availability under 'features'.
std::vector<KernelListing> ListKernels(const ProcessorFeatures& features);
