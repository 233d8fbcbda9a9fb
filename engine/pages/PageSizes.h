// Which page sizes a measurement runs in, and whether huge pages can be had at all before
// anything is measured.
#pragma once

#include <functional>
#include <string>

#include "engine/pages/HugePages.h"

enum class PageSizes
{
    Small,  // the system's ordinary pages only
    Huge,   // huge pages only; refused outright when none can be had
    Both,   // each curve twice, the difference being the TLB's share
};

// "small", "huge" or "both", for reports.
const char* PageSizesName(PageSizes pages);

// Where huge-page blocks come from: MapHugePageBlock, or a stand-in in a test program.
using HugeBlockMapper = std::function<HugePageBlock(size_t bytes)>;

// Maps one huge page's worth through 'map' and gives it back: empty when it came in huge
// pages, else the reason it did not (the block's own refusal, or a sentence saying none).
std::string HugePagesRefusal(const HugeBlockMapper& map);
