// The memory the three tests' threads hold at once.
#include "cli/runs/MemoryNeeds.h"

#include <algorithm>

#include "cli/runs/TestRunner.h"
#include "engine/program/MeasurementPlan.h"

namespace {

// Works out what a sweep, cache or width run holds at its peak and words the refusal when that is
// too much. One thread's peak comes from the measurement plan and is multiplied by the thread
// count, then held against half of each known limit. Amounts in the sentence are rounded up to
// whole MB, so 1.5 MB reads as 2 MB.
std::string Mib(uint64_t bytes)
{
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

const char* CommandName(CliCommand command)
{
    switch (command) {
    case CliCommand::Sweep: return "sweep";
    case CliCommand::Cache: return "cache";
    default:                return "width";
    }
}

}  // namespace

uint64_t ThreadBytesAtOnce(const CliOptions& options)
{
    const MeasurementPlan plan = PlanFor(options, true);
    uint64_t most = 0;
    for (int i = 0; i < plan.count; ++i) {
        const StagePlan& stage = plan.stages[i];
        // The largest stage counts, not the sum: stages of 8 MB and 32 MB give 32 MB.
        if (stage.blockBytes > 0)
            most = std::max(most, static_cast<uint64_t>(stage.blocks) * static_cast<uint64_t>(stage.blockBytes));
    }
    return most;
}

std::string MemoryRefusal(const CliOptions& options, MemoryRoom room)
{
    const bool test = options.command == CliCommand::Sweep || options.command == CliCommand::Cache ||
                      options.command == CliCommand::Width;
    if (!test || options.threads < 2)
        return "";
    const uint64_t each = ThreadBytesAtOnce(options);
    const uint64_t all = each * static_cast<uint64_t>(options.threads);
    uint64_t half = 0;
    const char* of = "";
    // A limit of 0 means unknown and is skipped. Eight threads of 512 MB need 4096 MB, which 6000
    // MB available refuses (half is 3000); exactly half still passes.
    if (room.physicalBytes != 0 && all > room.physicalBytes / 2) {
        half = room.physicalBytes / 2;
        of = "the memory available";
    } else if (room.addressSpaceBytes != 0 && all > room.addressSpaceBytes / 2) {
        half = room.addressSpaceBytes / 2;
        of = "the free address space";
    } else {
        return "";
    }
    return std::string(CommandName(options.command)) + ": " + std::to_string(options.threads) +
           " threads hold " + Mib(all) + " at once (" + Mib(each) + " each), more than half of " + of +
           " (" + Mib(half) + "): fewer threads or smaller sizes";
}
