// What the runner checks of the files it reads (compare's reports) before it reads them.
#pragma once

#include <string>

// True when 'path' names an existing directory.
bool IsDirectory(const std::string& path);

// True when both paths name the same existing file, however they spell it (links, "./",
// case on Windows), or when they are spelt the same.
bool IsSameFile(const std::string& a, const std::string& b);
