// The page-size choice's names, and the probe that asks for one huge page before measuring.
#include "engine/pages/PageSizes.h"

const char* PageSizesName(PageSizes pages)
{
    switch (pages) {
    case PageSizes::Huge:
        return "huge";
    case PageSizes::Both:
        return "both";
    case PageSizes::Small:
        break;
    }
    return "small";
}

std::string HugePagesRefusal(const HugeBlockMapper& map)
{
    HugePageBlock block = map(1);
    std::string refusal;
    if (!block.AllHuge())
        refusal = block.refusal.empty() ? std::string("the system gave no huge pages") : block.refusal;
    UnmapHugePageBlock(block);
    return refusal;
}
