// Checking and writing output files; what the system does underneath is in FileSystem*.cpp.
#include "cli/OutputFile.h"

#include <map>

#include "cli/CliExit.h"
#include "cli/FileSystem.h"
#include "cli/InputFiles.h"

namespace {

// Streams opened by the check, by the path the user gave, until they are written.
std::map<std::string, files::OutputCheck>& HeldStreams()
{
    // Created on first use and shared by the check and the write. The key is the path exactly as
    // given, so another spelling of the same path does not find the held stream.
    static std::map<std::string, files::OutputCheck> held;
    return held;
}

// An empty path is refused here, without asking the file system.
files::OutputCheck Checked(const std::string& path)
{
    if (!path.empty())
        return files::CheckOutput(path);
    files::OutputCheck none;
    none.refusal = "is no file name";
    return none;
}

}  // namespace

std::string OutputRefusal(const std::string& path)
{
    // A stream already held has passed its check, and checking it again would open it a second
    // time.
    if (HeldStreams().count(path))
        return "";
    const files::OutputCheck check = Checked(path);
    // Only an accepted stream is kept. The result for a regular file is dropped, and
    // WriteOutputFile checks that path afresh.
    if (check.refusal.empty() && check.kind == files::OutputKind::Stream)
        HeldStreams()[path] = check;
    return check.refusal;
}

bool CanWriteFile(const std::string& path)
{
    return OutputRefusal(path).empty();
}

bool WriteOutputFile(const std::string& path, const std::string& text, std::string& error)
{
    const auto held = HeldStreams().find(path);
    if (held != HeldStreams().end()) {
        // The handle is copied out because erasing the entry destroys it. The entry goes before
        // the write closes the stream, so a later write to this path cannot pick up a closed
        // handle.
        const files::Handle stream = held->second.stream;
        HeldStreams().erase(held);
        return files::WriteAndCloseStream(stream, text, error);
    }
    // Checked again: the file system may have changed since the run began.
    const files::OutputCheck check = Checked(path);
    if (!check.refusal.empty()) {
        error = check.refusal;
        return false;
    }
    // Reached by a stream that OutputRefusal never saw, or whose held handle has already been used
    // up.
    if (check.kind == files::OutputKind::Stream)
        return files::WriteAndCloseStream(check.stream, text, error);
    return files::ReplaceAtomically(check.target, text, error);
}

bool WriteWholeFile(const std::string& path, const std::string& text)
{
    std::string ignored;
    return WriteOutputFile(path, text, ignored);
}

// Each output is compared with all inputs first, then with the outputs after it, so each pair of
// outputs is looked at once. The first clash found is the one reported.
std::string RefusalOfOutputsOverInputs(const std::vector<std::pair<std::string, std::string>>& outputs,
                                       const std::vector<std::string>& inputs)
{
    for (size_t i = 0; i < outputs.size(); ++i) {
        const std::string& path = outputs[i].second;
        if (path.empty())
            continue;
        for (const std::string& input : inputs)
            if (IsSameFile(path, input))
                return outputs[i].first + ": " + QuotedPath(path) +
                       " is one of the files read: writing it would lose that file";
        for (size_t k = i + 1; k < outputs.size(); ++k)
            if (!outputs[k].second.empty() && IsSameFile(path, outputs[k].second))
                return outputs[i].first + " and " + outputs[k].first + " name one file, " +
                       QuotedPath(path);
    }
    return "";
}
