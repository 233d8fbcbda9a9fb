// A benchmark's folder for its files.
#include "bench/BenchFolder.h"

#include <cstdio>
#include <system_error>

std::filesystem::path BenchFolder(const std::string& keep, const std::string& program)
{
    namespace fs = std::filesystem;
    if (!keep.empty())
        return keep;
    std::error_code error;
    for (int n = 0; n < 1000; ++n) {
        const fs::path candidate = fs::temp_directory_path(error) / (program + "-" + std::to_string(n));
        // A name already taken makes create_directory return false, so the loop goes on to the
        // next number; only a folder this call has just made is returned, never an older one.
        if (fs::create_directory(candidate, error))
            return candidate;
    }
    std::fprintf(stderr, "%s: no temporary folder could be made\n", program.c_str());
    return {};
}
