// Checking and writing output files through the C library.
#include "cli/OutputFile.h"

#include <cstdio>

bool CanWriteFile(const std::string& path)
{
    if (path.empty())
        return false;
    std::FILE* existing = std::fopen(path.c_str(), "rb");
    const bool existed = existing != nullptr;
    if (existing)
        std::fclose(existing);
    // Appending creates a missing file and leaves an existing one as it is.
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file)
        return false;
    std::fclose(file);
    if (!existed)
        std::remove(path.c_str());
    return true;
}

bool WriteWholeFile(const std::string& path, const std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}
