// The runner's files on Windows (XP or later). Paths are UTF-8, as everywhere else in the
// runner; each call takes them as UTF-16 (the ...W functions), so any name Windows allows works.
#include "cli/FileSystem.h"

#include <algorithm>

#include <io.h>
#include <windows.h>

#include "cli/text/Utf16.h"

namespace files {

namespace {

HANDLE AsHandle(Handle handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

std::wstring Wide(const std::string& path)
{
    const std::u16string wide = Utf8ToUtf16(path);
    return std::wstring(wide.begin(), wide.end());
}

std::string SystemError(DWORD number)
{
    // Wide too: the message is in the user's language, which the ANSI code page may not hold.
    wchar_t text[256] = {};
    const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                          nullptr, number, 0, text, 256, nullptr);
    std::string message = Utf16ToUtf8(std::u16string(text, text + length));
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == '.' || message.back() == ' '))
        message.pop_back();
    return message.empty() ? "error " + std::to_string(number) : message;
}

size_t LastSeparator(const std::string& path)
{
    return path.find_last_of("/\\");
}

std::string FolderOf(const std::string& path)
{
    const size_t separator = LastSeparator(path);
    if (separator == std::string::npos)
        return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) + "." : ".";
    if (separator == 0 || (separator == 2 && path[1] == ':'))
        return path.substr(0, separator + 1);  // "\" or "C:\"
    return path.substr(0, separator);
}

std::string NameOf(const std::string& path)
{
    const size_t separator = LastSeparator(path);
    if (separator != std::string::npos)
        return path.substr(separator + 1);
    return path.size() >= 2 && path[1] == ':' ? path.substr(2) : path;
}

bool WriteAll(HANDLE file, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size() - done, 1 << 20));
        DWORD wrote = 0;
        if (!::WriteFile(file, text.data() + done, chunk, &wrote, nullptr) || wrote == 0)
            return false;
        done += wrote;
    }
    return true;
}

std::string FolderRefusal(const std::string& folder)
{
    const DWORD attributes = ::GetFileAttributesW(Wide(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return "is in a folder that does not exist";
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return "is below a file, not a folder";
    // Only the read-only attribute can be asked without creating a file; a folder whose
    // access list refuses us is found when the temporary file cannot be made.
    if (::_waccess(Wide(folder).c_str(), 2) != 0)
        return "is in a folder that is not writable";
    return "";
}

}  // namespace

bool IdentityOf(const std::string& path, FileId& id)
{
    if (path.empty())
        return false;
    const HANDLE file = ::CreateFileW(Wide(path).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info = {};
    const bool known = ::GetFileInformationByHandle(file, &info) != 0;
    ::CloseHandle(file);
    if (!known)
        return false;
    id.volume = info.dwVolumeSerialNumber;
    id.index = (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return true;
}

bool IsDirectory(const std::string& path)
{
    const DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES
                                          : ::GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

OutputCheck CheckOutput(const std::string& path)
{
    OutputCheck check;
    check.target = path;
    if (IsDirectory(path)) {
        check.refusal = "is a directory";
        return check;
    }
    // Opening an existing file for writing changes nothing in it; it tells a disk file from
    // a device (NUL, CON) or a pipe. A pipe with no free instance fails here, not blocks.
    const HANDLE file = ::CreateFileW(Wide(path).c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        if (::GetFileType(file) != FILE_TYPE_DISK) {
            // No temporary file can stand in for a device or a pipe: it is written as a
            // stream, and a kill midway leaves what was written so far.
            check.kind = OutputKind::Stream;
            check.stream = reinterpret_cast<Handle>(file);
            return check;
        }
        ::CloseHandle(file);
        check.kind = OutputKind::ExistingFile;
    } else {
        const DWORD error = ::GetLastError();
        if (error == ERROR_ACCESS_DENIED) {
            check.refusal = "is read-only";
            return check;
        }
        if (error == ERROR_SHARING_VIOLATION) {
            check.refusal = "is in use by another program";
            return check;
        }
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
            check.refusal = "cannot be examined: " + SystemError(error);
            return check;
        }
    }
    check.refusal = FolderRefusal(FolderOf(path));
    return check;
}

bool ReplaceAtomically(const std::string& target, const std::string& text, std::string& error)
{
    const std::string folder = FolderOf(target);
    const std::string prefix = folder + (folder.back() == '\\' || folder.back() == '/' ? "" : "\\");
    std::string temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD failure = 0;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = prefix + NameOf(target) + ".tmp-" + std::to_string(::GetCurrentProcessId()) +
                    "-" + std::to_string(attempt);
        // The new file takes the folder's inherited permissions, as any new file there.
        file = ::CreateFileW(Wide(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        failure = ::GetLastError();
        if (file == INVALID_HANDLE_VALUE && failure != ERROR_FILE_EXISTS &&
            failure != ERROR_ALREADY_EXISTS)
            break;
    }
    if (file == INVALID_HANDLE_VALUE) {
        error = "no temporary file beside it: " + SystemError(failure);
        return false;
    }
    bool done = WriteAll(file, text) && ::FlushFileBuffers(file);
    failure = done ? 0 : ::GetLastError();
    ::CloseHandle(file);
    if (done && !::MoveFileExW(Wide(temporary).c_str(), Wide(target).c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        done = false;
        failure = ::GetLastError();
    }
    if (!done) {
        ::DeleteFileW(Wide(temporary).c_str());
        error = SystemError(failure);
    }
    return done;
}

bool WriteAndCloseStream(Handle stream, const std::string& text, std::string& error)
{
    const HANDLE file = AsHandle(stream);
    const bool done = WriteAll(file, text);
    if (!done)
        error = SystemError(::GetLastError());
    ::CloseHandle(file);
    return done;
}

std::string OpenInput(const std::string& path, InputFile& file)
{
    if (IsDirectory(path))
        return "is a directory, not a report file";
    const HANDLE handle = ::CreateFileW(Wide(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return "cannot be opened";
    const DWORD type = ::GetFileType(handle);
    if (type == FILE_TYPE_CHAR) {
        // A console would wait for typing; a report comes from a file or a pipe.
        ::CloseHandle(handle);
        return "is a device, not a report file";
    }
    file.handle = reinterpret_cast<Handle>(handle);
    file.regular = type == FILE_TYPE_DISK;
    if (file.regular) {
        LARGE_INTEGER size = {};
        if (!::GetFileSizeEx(handle, &size)) {
            CloseInput(file);
            return "cannot be examined: " + SystemError(::GetLastError());
        }
        file.size = static_cast<uint64_t>(size.QuadPart);
    }
    return "";
}

bool ReadInput(InputFile& file, size_t limit, std::string& text, std::string& error)
{
    const HANDLE handle = AsHandle(file.handle);
    text.clear();
    char buffer[65536];
    // The silence is counted in pauses rather than read off a clock: cli/ keeps no clocks.
    const int pauseMs = 10;
    int silentPauses = 0;
    while (text.size() <= limit) {
        if (!file.regular) {
            // A pipe has no wait with a time-out on XP: ask how much is there, and pause.
            DWORD waiting = 0;
            if (!::PeekNamedPipe(handle, nullptr, 0, nullptr, &waiting, nullptr)) {
                const DWORD failure = ::GetLastError();
                if (failure == ERROR_BROKEN_PIPE)
                    return true;  // the writer is done
                error = "cannot be read";
                return false;
            }
            if (waiting == 0) {
                if (++silentPauses > kInputSilenceSeconds * 1000 / pauseMs) {
                    error = "gave nothing for " + std::to_string(kInputSilenceSeconds) +
                            " s (a pipe with no writer?)";
                    return false;
                }
                ::Sleep(pauseMs);
                continue;
            }
            silentPauses = 0;
        }
        DWORD got = 0;
        if (!::ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) {
            const DWORD failure = ::GetLastError();
            if (failure == ERROR_BROKEN_PIPE)
                return true;
            error = "cannot be read";
            return false;
        }
        if (got == 0)
            return true;
        text.append(buffer, got);
    }
    return true;
}

void CloseInput(InputFile& file)
{
    if (file.handle != kNoHandle)
        ::CloseHandle(AsHandle(file.handle));
    file.handle = kNoHandle;
}

bool RegularFileSize(const std::string& path, uint64_t& size)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (path.empty() || !::GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    size = (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
}

}  // namespace files
