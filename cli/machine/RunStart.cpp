// The run's command line and start time, and the machine read once for every report.
#include "cli/machine/RunStart.h"

#include "cli/text/Utf8.h"

namespace {

// Holds the command line and start time until the machine is described. RecordRunStart must run
// before the first ThisMachine, because that call copies both strings into a result that is never
// rebuilt.
std::string g_commandLine;
std::string g_startedUtc;

std::string Quoted(const std::string& argument)
{
    // An empty argument is quoted too, otherwise it would vanish from the joined line.
    if (!argument.empty() && argument.find_first_of(" \t\"'") == std::string::npos)
        return argument;
    std::string out = "\"";
    for (char c : argument)
        out += c == '"' ? std::string("\\\"") : std::string(1, c);
    return out + "\"";
}

std::string ProgramName(const char* path)
{
    const std::string full = path ? path : "";
    // Both separators are accepted, so "bin/tool" and "bin\tool" each give "tool".
    const size_t slash = full.find_last_of("/\\");
    return slash == std::string::npos ? full : full.substr(slash + 1);
}

}  // namespace

std::string JoinCommandLine(int argc, const char* const* argv)
{
    std::string line = argc > 0 ? Quoted(ProgramName(argv[0])) : std::string();
    for (int i = 1; i < argc; ++i)
        line += " " + Quoted(argv[i] ? argv[i] : "");
    return ValidUtf8(line);
}

void RecordRunStart(int argc, const char* const* argv)
{
    g_startedUtc = CurrentUtc();
    g_commandLine = JoinCommandLine(argc, argv);
}

const ThisRunMachine& ThisMachine()
{
    // A local static is initialised once, even with several threads calling.
    static const ThisRunMachine machine = [] {
        ThisRunMachine m;
        m.description = DescribeMachine(g_commandLine, g_startedUtc);
        m.processor = DetectProcessor();
        return m;
    }();
    return machine;
}
