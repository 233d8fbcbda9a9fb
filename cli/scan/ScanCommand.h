// tarvolen-cli scan: measures, reads the levels off the curves, writes the report and chart.
#pragma once

#include <string>

#include "cli/CommandLine.h"
#include "cli/scan/ScanReport.h"
#include "engine/pages/PageSizes.h"

// One progress line for a measured size: "     64 KB  copy  123456.789 MB/s  latency    4.512 ns".
std::string ScanProgressLine(const ScanPoint& point);

// Runs the scan of 'options'. An unwritable chart path is refused before anything is
// measured (kExitBadInput). Progress lines and warnings go to standard error, the report to
// standard output, the chart (if asked for) to its file. kExitIncomplete when nothing could
// be measured or an output could not be written.
int RunScanCommand(const CliOptions& options);

// --pages as the engine's page sizes.
PageSizes PageSizesOf(PageChoice choice);

// RunScanCommand in 'pages', huge-page blocks coming from 'mapHuge' (a test program passes a
// stand-in that refuses them). Huge pages only, where none can be had: one line saying why,
// kExitBadInput, nothing measured; both: a warning, and small pages only.
int RunScanCommand(const CliOptions& options, PageSizes pages, const HugeBlockMapper& mapHuge);
