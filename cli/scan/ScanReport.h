// What a scan measured, as the scan's formats and chart read it: the core's scan data.
#pragma once

#include "engine/hierarchy/ScanReport.h"
