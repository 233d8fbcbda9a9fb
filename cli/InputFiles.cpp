// Reading the report files within their budget.
#include "cli/InputFiles.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "cli/FileSystem.h"
#include "cli/compare/FigureRange.h"
#include "cli/text/TerminalText.h"

namespace {

// 'name' goes into the message unchanged, so callers pass it through TerminalText first.
std::string TooLarge(const std::string& name, size_t limit)
{
    return name + ": larger than " + std::to_string(limit) + " bytes, not a report";
}

// The shift by 20 turns bytes into MiB: 268435456 bytes are shown as 256 MiB.
std::string OverTotal()
{
    return "the report files together are larger than " + std::to_string(kInputBytesTotal) +
           " bytes (" + std::to_string(kInputBytesTotal >> 20) + " MiB), more than one run reads";
}

// Every value of a parsed document, itself included.
size_t ValueCount(const ReportValue& value)
{
    // The value itself counts as 1, and member names are not counted. {"a": 1, "b": [2, 3]} gives
    // 5: the object, the 1, the array and its two numbers.
    size_t count = 1;
    for (const ReportValue& item : value.items)
        count += ValueCount(item);
    for (const auto& member : value.members)
        count += ValueCount(member.second);
    return count;
}

// The sizes the file system knows, before anything is read: a file too large, or all of
// them together.
bool SizesFit(const std::vector<std::string>& files, std::string& error)
{
    // 64 bits wide, so that adding up many large files does not wrap where size_t has 32 bits.
    uint64_t total = 0;
    for (const std::string& file : files) {
        uint64_t size = 0;
        if (!files::RegularFileSize(file, size))
            continue;  // counted as it is read
        // Checked inside the loop, before the sum, so that one oversized file is named instead of
        // the total being blamed.
        if (size > JsonLimits().maxBytes) {
            error = TooLarge(TerminalText(file), JsonLimits().maxBytes);
            return false;
        }
        total += size;
    }
    if (total > kInputBytesTotal) {
        error = OverTotal();
        return false;
    }
    return true;
}

}  // namespace

bool IsDirectory(const std::string& path)
{
    // The qualifier matters: without it this function would call itself.
    return files::IsDirectory(path);
}

bool IsSameFile(const std::string& a, const std::string& b)
{
    // Equal spellings count as the same file even when nothing exists there, and need no look-up.
    if (a == b)
        return true;
    files::FileId first;
    files::FileId second;
    // A file's index is unique only within its volume, so both must match. If either file has no
    // identity, the answer is false.
    return files::IdentityOf(a, first) && files::IdentityOf(b, second) &&
           first.volume == second.volume && first.index == second.index;
}

// Looks each file up by spelling and then by identity, keeping the index where each was first
// seen. For "a", "b", "./a", the third spelling is new but its identity was stored at 0, so the
// result is first = 0 and second = 2.
bool FindSameFiles(const std::vector<std::string>& files, size_t& first, size_t& second)
{
    std::map<std::string, size_t> spellings;
    std::map<std::pair<uint64_t, uint64_t>, size_t> identities;
    for (size_t i = 0; i < files.size(); ++i) {
        auto spelt = spellings.emplace(files[i], i);
        // emplace leaves an existing entry alone, so this is the index of the first file spelt
        // this way, or i itself when the spelling is new.
        size_t earlier = spelt.first->second;
        files::FileId id;
        // A repeated spelling is already a match and skips the look-up. A file without an identity
        // is compared by spelling alone.
        if (spelt.second && files::IdentityOf(files[i], id))
            earlier = identities.emplace(std::make_pair(id.volume, id.index), i).first->second;
        if (earlier != i) {
            first = earlier;
            second = i;
            return true;
        }
    }
    return false;
}

bool ReadReportFile(const std::string& path, std::string& text, std::string& error, size_t limit)
{
    const std::string name = TerminalText(path);
    files::InputFile file;
    const std::string refusal = files::OpenInput(path, file);
    if (!refusal.empty()) {
        error = name + ": " + refusal;
        return false;
    }
    // A regular file's size is known once it is open, so an oversized one is turned away before
    // any of it is read.
    if (file.regular && file.size > limit) {
        files::CloseInput(file);
        error = TooLarge(name, limit);
        return false;
    }
    std::string failure;
    // The result is kept so that the file is closed on success and failure alike, before either
    // returns.
    const bool read = files::ReadInput(file, limit, text, failure);
    files::CloseInput(file);
    if (!read) {
        error = name + ": " + failure;
        return false;
    }
    // Covers what the size check above could not: an input that is not regular, or a file that
    // grew after it was opened.
    if (text.size() > limit) {
        error = TooLarge(name, limit);
        return false;
    }
    return true;
}

bool LoadReports(const std::vector<std::string>& files, std::vector<ReportValue>& reports,
                 std::vector<std::string>& names, std::string& error)
{
    // One slot for each file from the start, so reports[i] belongs to files[i]. After a failure
    // the later slots are still null and 'names' stops at the file that failed.
    reports.assign(files.size(), ReportValue());
    names.clear();
    if (!SizesFit(files, error))
        return false;
    size_t bytesLeft = kInputBytesTotal;
    size_t valuesLeft = kInputValuesTotal;
    for (size_t i = 0; i < files.size(); ++i) {
        names.push_back(TerminalText(files[i]));
        std::string text;
        if (!ReadReportFile(files[i], text, error))
            return false;
        if (text.size() > bytesLeft) {  // a file grown since, or a pipe
            error = OverTotal();
            return false;
        }
        bytesLeft -= text.size();
        JsonLimits limits;
        // Each file gets its own limit or what the earlier files left over, whichever is smaller.
        limits.maxValues = std::min(limits.maxValues, valuesLeft);
        if (!ReadJson(text, reports[i], error, limits)) {
            error = names[i] + ": not valid JSON: " + error;
            // The shared total is mentioned only when it had lowered this file's limit.
            if (limits.maxValues < JsonLimits().maxValues)
                error += " (the files together may hold " + std::to_string(kInputValuesTotal) +
                         " values)";
            return false;
        }
        // A report of a newer format, or with a figure out of range, is refused before
        // anything reads it, by report as by compare.
        if (!CheckLoadedReport(reports[i], names[i], error))
            return false;
        // The subtraction is capped because valuesLeft is unsigned: with 5 left and 7 counted it
        // ends at 0 instead of wrapping to a huge budget.
        valuesLeft -= std::min(valuesLeft, ValueCount(reports[i]));
    }
    return true;
}
