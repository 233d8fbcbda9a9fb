// tarvolen-cli: the console runner over the measurement engine.
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "cli/CliApp.h"
#include "cli/CliExit.h"

#ifdef _WIN32
#include <cwchar>

#include "cli/text/Utf16.h"
#endif

namespace {

template <typename Run>
int ExitOf(Run run)
{
    try {
        return run();
    } catch (const std::bad_alloc&) {
        // Fixed bytes: building a message could need the memory that ran out.
        std::fputs("tarvolen-cli: out of memory\n", stderr);
        std::fflush(stderr);
        return kExitIncomplete;
    }
}

}  // namespace

#ifdef _WIN32

// Linked with -municode: the arguments arrive as UTF-16, so a name outside the ANSI code page
// survives. They become UTF-8 here, once; everything inside reads UTF-8, as on Linux.
int wmain(int argc, wchar_t** wideArgv)
{
    return ExitOf([&] {
        std::vector<std::string> arguments;
        for (int i = 0; i < argc; ++i)
            arguments.push_back(Utf16ToUtf8(
                std::u16string(wideArgv[i], wideArgv[i] + std::wcslen(wideArgv[i]))));
        std::vector<const char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(argument.c_str());
        argv.push_back(nullptr);
        return RunCli(argc, argv.data());
    });
}

#else

int main(int argc, char** argv)
{
    return ExitOf([&] { return RunCli(argc, argv); });
}

#endif
