// The latency command's steps: refuse what cannot be measured, run the sweep, write it out.
#include "cli/latency/LatencyCommand.h"

#include <algorithm>
#include <string>

#include "cli/ConsoleStreams.h"
#include "cli/ReportOutput.h"
#include "cli/latency/LatencyChart.h"
#include "cli/latency/LatencyFormats.h"
#include "cli/latency/LatencyRuns.h"
#include "cli/runs/ConsoleProgress.h"
#include "cli/runs/RunFigures.h"
#include "cli/machine/MachineSection.h"
#include "cli/scan/ScanCommand.h"
#include "cli/threads/LatencyPlacement.h"
#include "engine/latency/LatencySweep.h"
#include "engine/machine/Pinning.h"
#include "engine/machine/ThisMachineTopology.h"
#include "report/JsonWriter.h"

// Checks the request, measures, and hands the result to the output writer. Sizes, placement and
// huge pages are checked before the sweep, so a refusal costs no measuring time. The short form of
// RunLatencyCommand fills in the choices from the options and calls the long one, which does the
// work. Warnings found on the way are held back and added to the merged sweep, since that exists
// only after the runs.
const std::vector<int>& DefaultLatencySizesKB()
{
    static const std::vector<int> sizes = {16, 256, 262144};
    return sizes;
}

int RunLatencyCommand(const CliOptions& options)
{
    return RunLatencyCommand(options, PageSizesOf(options.pages), options.chains, options.sizesKB,
                             MapHugePageBlock);
}

int RunLatencyCommand(const CliOptions& options, PageSizes pages, const std::vector<int>& chains,
                      const std::vector<int>& sizesKB, const HugeBlockMapper& mapHuge)
{
    const std::vector<int>& sizes = sizesKB.empty() ? DefaultLatencySizesKB() : sizesKB;
    const uint32_t smallest = SmallestLatencySizeKB(chains);
    // One size that is too small refuses the whole command. The test for kb < 1 must come first:
    // cast to unsigned, -1 would become 4294967295 and pass the minimum.
    for (int kb : sizes)
        if (kb < 1 || static_cast<uint32_t>(kb) < smallest) {
            SayOnError("--sizes: " + std::to_string(kb) + " KB is too small for " +
                       std::to_string(chains.empty() ? 1 : *std::max_element(chains.begin(), chains.end())) +
                       " chains (at least " + std::to_string(smallest) + " KB)");
            return kExitBadInput;
        }
    // With --placement the one thread runs on the placement's first processor.
    std::vector<int> placed;
    if (options.placement.policy != Placement::Policy::InOrder) {
        const std::string refusal = PlaceDistinct(options.placement, ThisMachineTopology(), 1, placed);
        if (!refusal.empty()) {
            SayOnError("latency: " + refusal);
            return kExitBadInput;
        }
    }
    std::string hugeWarning;
    if (pages != PageSizes::Small) {
        // An empty text means that huge pages can be had. With huge pages alone a refusal ends the
        // command; with both page sizes it only drops the huge half.
        const std::string refusal = HugePagesRefusal(mapHuge);
        if (!refusal.empty() && pages == PageSizes::Huge) {
            SayOnError("--pages huge: no huge pages to be had: " + refusal);
            return kExitBadInput;
        }
        if (!refusal.empty()) {
            hugeWarning = "--pages both: no huge pages to be had (" + refusal +
                          "): measured in small pages only";
            SayOnError("warning: " + hugeWarning);
            // Changes the local choice before the request is built, so both the sweep and its
            // count of turns cover small pages alone.
            pages = PageSizes::Small;
        }
    }

    LatencySweepRequest request;
    request.sizesKB = sizes;
    request.chains = chains;
    request.pages = pages;
    request.mapHuge = mapHuge;
    std::string pinWarning;
    // Pinning comes before the sweep so that it holds for the measurements. A failure does not
    // stop the command but becomes a warning in the report.
    if (!placed.empty() && !PinThisThreadTo(placed[0]))
        pinWarning = "the system refused to pin the thread to processor " + std::to_string(placed[0]) +
                     ": it ran wherever the system put it";
    else if (!placed.empty())
        WriteUtf8(StdStream::Error, "latency: on processor " + std::to_string(placed[0]) + "\n");
    // The number of steps comes from the settled request: 3 sizes, 5 repeats and small pages only
    // make 15 steps, not the 30 of both page sizes.
    ConsoleProgress progress = ProgressOnStandardError(LatencySweepTurns(request, options.repeat));
    LatencyRuns runs = RepeatLatencySweep(
        request, options.repeat,
        [&progress](int run, int count, const std::string& size) {
            if (count > 1)
                progress.Line(RunPrefix(run, count) + "latency: " + size + "\n");
        },
        [&progress] { progress.Step(); });
    progress.Finish();
    LatencySweep& sweep = runs.merged;
    if (!pinWarning.empty())
        sweep.warnings.push_back(pinWarning);
    if (!hugeWarning.empty()) {
        // The sweep ran with small pages, so the report is given back what the user asked for.
        sweep.pagesRequested = PageSizesName(PageSizes::Both);
        sweep.warnings.insert(sweep.warnings.begin(), hugeWarning);
    }
    // The huge-page warning was already printed before the sweep and now stands first in the list,
    // so printing starts at index 1 when there is one.
    for (size_t i = hugeWarning.empty() ? 0 : 1; i < sweep.warnings.size(); ++i)
        SayOnError("warning: " + sweep.warnings[i]);
    if (sweep.rows.empty()) {
        SayOnError("nothing was measured");
        return kExitIncomplete;
    }
    CommandOutput output;
    output.record = LatencyResult(runs, sizes, chains);
    output.record.machine = ThisMachineSection();
    // The renderers capture locals by reference, so they may be called only while this function is
    // running, as they are within WriteCommandOutput.
    output.text = [&] { return WithThisMachineText(RenderLatencyText(runs)); };
    output.csv = [&] { return RenderLatencyCsv(runs); };
    output.chartSvg = [&] {
        return LatencyChartSvg(
            LayOutLatencyChart(LatencyChartSeriesOf(sweep), options.chartWidth, options.chartHeight));
    };
    return WriteCommandOutput(options, output);
}
