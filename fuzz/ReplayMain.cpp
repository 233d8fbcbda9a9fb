// Runs a fuzz target over saved inputs, without libFuzzer: its corpus and the inputs that
// once made it fail. Each argument is a file or a folder of files; a missing folder is
// skipped. A target that finds a fault aborts, and the replay fails with it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i)
    {
        const fs::path path(argv[i]);
        std::error_code error;
        if (fs::is_directory(path, error))
        {
            for (const fs::directory_entry& entry : fs::directory_iterator(path, error))
                if (entry.is_regular_file(error))
                    files.push_back(entry.path());
        }
        else if (fs::is_regular_file(path, error))
        {
            files.push_back(path);
        }
    }
    std::sort(files.begin(), files.end());

    for (const fs::path& file : files)
    {
        std::ifstream stream(file, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(stream)),
                                      std::istreambuf_iterator<char>());
        std::printf("%s (%u bytes)\n", file.filename().string().c_str(),
                    static_cast<unsigned>(bytes.size()));
        std::fflush(stdout);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("replayed %u inputs\n", static_cast<unsigned>(files.size()));
    // No input at all means the corpus was not found: that is a failure, not a pass.
    return files.empty() ? 1 : 0;
}
