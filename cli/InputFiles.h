// The report files the runner reads (compare, report): checked, bounded each and together.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "report/JsonReader.h"

// What all the files of one run may hold together: each file is also held to JsonLimits.
// A value of a report takes about 120 bytes once read, so the values bound the memory
// (about 1 GB) and the bytes bound the reading.
const size_t kInputBytesTotal = 256u * 1024 * 1024;
const size_t kInputValuesTotal = 8000000;

// True when 'path' names an existing directory.
bool IsDirectory(const std::string& path);

// True when both paths name the same existing file, however they spell it (links, "./",
// case on Windows), or when they are spelt the same.
bool IsSameFile(const std::string& a, const std::string& b);

// The first two of 'files' that IsSameFile would call the same, as 'first' < 'second';
// false when all differ. Each file's identity is asked once, so a thousand files cost a
// thousand look-ups, not half a million comparisons.
bool FindSameFiles(const std::vector<std::string>& files, size_t& first, size_t& second);

// Reads a whole file of at most 'limit' bytes; false, with 'error' one sentence naming the
// file, when it cannot be read or is larger. An input that is not a regular file (a pipe,
// "<(...)") is read as it comes, and given up after files::kInputSilenceSeconds of silence.
bool ReadReportFile(const std::string& path, std::string& text, std::string& error,
                    size_t limit = JsonLimits().maxBytes);

// Reads and parses every file; 'names' are the files as UTF-8. False, with 'error' one
// sentence naming the file, at the first that cannot be read or is not JSON, or when the
// files together pass kInputBytesTotal (known before any is read where the sizes are) or
// kInputValuesTotal.
bool LoadReports(const std::vector<std::string>& files, std::vector<ReportValue>& reports,
                 std::vector<std::string>& names, std::string& error);
