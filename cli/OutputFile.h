// Files the runner writes beside its report (charts).
#pragma once

#include <string>

// True when 'path' can be opened for writing; checked before anything is measured. An
// existing file keeps its content, and a file the check had to create is removed again.
bool CanWriteFile(const std::string& path);

// Writes 'text' as the file's whole content; false when that failed.
bool WriteWholeFile(const std::string& path, const std::string& text);
