// Reading the two files and writing their comparison.
#include "cli/compare/CompareCommand.h"

#include <cstdio>

#include "cli/CliExit.h"
#include "cli/ConsoleStreams.h"
#include "cli/compare/CompareFormats.h"
#include "cli/compare/CompareReports.h"
#include "cli/compare/JsonReader.h"
#include "cli/text/Utf8.h"

namespace {

int Refuse(const std::string& line)
{
    SayOnError(line);
    return kExitBadInput;
}

}  // namespace

bool ReadReportFile(const std::string& path, std::string& text, std::string& error)
{
    const std::string name = ValidUtf8(path);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = name + ": cannot be opened";
        return false;
    }
    const size_t limit = JsonLimits().maxBytes;
    text.clear();
    char buffer[65536];
    size_t got = 0;
    while (text.size() <= limit && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = name + ": cannot be read";  // a folder, say
        return false;
    }
    if (text.size() > limit) {
        error = name + ": larger than " + std::to_string(limit) + " bytes, not a report";
        return false;
    }
    return true;
}

int RunCompareCommand(const CliOptions& options)
{
    JsonValue reports[2];
    std::string names[2];
    for (int i = 0; i < 2; ++i) {
        names[i] = ValidUtf8(options.files[i]);
        std::string text;
        std::string error;
        if (!ReadReportFile(options.files[i], text, error))
            return Refuse(error);
        if (!ReadJson(text, reports[i], error))
            return Refuse(names[i] + ": not valid JSON: " + error);
    }
    Comparison comparison;
    std::string error;
    if (!CompareReports(reports[0], reports[1], names[0], names[1], comparison, error))
        return Refuse(error);
    const std::string out = RenderComparison(comparison, names[0], names[1], options.format);
    if (!WriteUtf8(StdStream::Output, out)) {
        SayOnError("the comparison could not be written to standard output");
        return kExitIncomplete;
    }
    return kExitDone;
}
