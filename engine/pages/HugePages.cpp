// What every system's huge-page blocks share: the names of the routes.
#include "engine/pages/HugePages.h"

const char* HugePageRouteName(HugePageRoute route)
{
    switch (route) {
    case HugePageRoute::Transparent:
        return "transparent";
    case HugePageRoute::Reserved:
        return "reserved";
    case HugePageRoute::LargePages:
        return "large pages";
    case HugePageRoute::None:
        break;
    }
    return "small";
}
