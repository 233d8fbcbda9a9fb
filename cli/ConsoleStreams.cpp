// UTF-8 output to the standard streams on Windows and POSIX.
#include "cli/ConsoleStreams.h"

#include <cerrno>
#include <csignal>
#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

FILE* FileOf(StdStream stream)
{
    return stream == StdStream::Output ? stdout : stderr;
}

// Set once a stream's reader has closed its pipe (a "| head -1" that has read enough).
bool g_readerGone[2] = {false, false};

bool& ReaderGone(StdStream stream)
{
    return g_readerGone[stream == StdStream::Output ? 0 : 1];
}

// The last write failed because the pipe has no reader any more.
bool PipeClosed()
{
#ifdef _WIN32
    // The C library says EINVAL; the system says which (Wine: not connected).
    const DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA || error == ERROR_PIPE_NOT_CONNECTED)
        return true;
#endif
    return errno == EPIPE;
}

bool WriteBytes(StdStream stream, const std::string& bytes)
{
    if (ReaderGone(stream))
        return true;
    FILE* file = FileOf(stream);
    errno = 0;
#ifdef _WIN32
    SetLastError(0);
#endif
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fflush(file) == 0 && written)
        return true;
    // Nobody wants the rest: not a failure of the program's, so nothing is said.
    if (PipeClosed()) {
        ReaderGone(stream) = true;
        std::clearerr(file);
        return true;
    }
    return false;
}

#ifdef _WIN32

HANDLE HandleOf(StdStream stream)
{
    return GetStdHandle(stream == StdStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool IsConsole(StdStream stream)
{
    DWORD mode = 0;
    const HANDLE handle = HandleOf(stream);
    // GetConsoleMode fails for files and pipes, so its success is the test; the mode itself is not
    // used.
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

#endif

}  // namespace

void PrepareStandardStreams()
{
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#else
    // A closed pipe then shows as EPIPE from the write, not as death by a signal.
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

bool WriteUtf8(StdStream stream, const std::string& utf8)
{
    // MultiByteToWideChar fails on a length of 0, which would turn empty text into an error below.
    if (utf8.empty())
        return true;
#ifdef _WIN32
    if (IsConsole(stream)) {
        const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                               nullptr, 0);
        if (length <= 0)
            return false;
        std::wstring wide(static_cast<size_t>(length), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], length);
        // WriteConsoleW bypasses the C library's buffer; earlier buffered output must go out first
        // to keep its place.
        std::fflush(FileOf(stream));
        DWORD written = 0;
        if (WriteConsoleW(HandleOf(stream), wide.data(), static_cast<DWORD>(wide.size()),
                          &written, nullptr))
            return written == wide.size();
        // A console without the wide call (Windows 9x) gets the bytes after all.
    }
#endif
    return WriteBytes(stream, utf8);
}

bool IsTerminal(StdStream stream)
{
#ifdef _WIN32
    return IsConsole(stream);
#else
    return isatty(fileno(FileOf(stream))) == 1;
#endif
}
