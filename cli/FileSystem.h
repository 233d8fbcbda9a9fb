// What the runner asks of the operating system about the files it reads and writes: one
// header, a source file per system (FileSystemPosix.cpp, FileSystemWindows.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace files {

// A file as the system knows it, whatever name or link reaches it.
struct FileId
{
    uint64_t volume = 0;
    uint64_t index = 0;
};

// The identity of an existing file or directory (links followed); false when there is none.
bool IdentityOf(const std::string& path, FileId& id);

// True when 'path' names an existing directory (links followed).
bool IsDirectory(const std::string& path);

// A system handle: a file descriptor, or a Windows HANDLE; kNoHandle for none.
using Handle = intptr_t;
const Handle kNoHandle = -1;

enum class OutputKind
{
    NewFile,      // created through a temporary file beside it
    ExistingFile,  // an existing regular file, replaced through a temporary file beside it
    Stream,       // a FIFO, pipe or character device: written in place through 'stream'
};

struct OutputCheck
{
    std::string refusal;  // empty when the path may be written; else why not, after the name
    OutputKind kind = OutputKind::NewFile;
    std::string target;   // the file to replace: 'path' with its symbolic links followed
    Handle stream = kNoHandle;
};

// Checks a path (not empty) to be written, creating and deleting nothing. A stream is opened here,
// without blocking (a FIFO with no reader is refused), and held until it is written.
OutputCheck CheckOutput(const std::string& path);

// Writes 'text' as the whole new content of a checked regular target: a temporary file in
// the same folder, flushed to the disk and renamed over the target only when complete. On
// failure the temporary file is removed, the old target stays, and 'error' says why.
bool ReplaceAtomically(const std::string& target, const std::string& text, std::string& error);

// Writes 'text' to a held stream and closes it.
bool WriteAndCloseStream(Handle stream, const std::string& text, std::string& error);

// An input opened for reading. A regular file's size is known before it is read.
struct InputFile
{
    Handle handle = kNoHandle;
    bool regular = false;
    uint64_t size = 0;
};

// How long an input that is not a regular file may stay silent before it is given up.
const int kInputSilenceSeconds = 20;

// Opens an input without blocking (a FIFO with no writer yet does not stop the open). Empty,
// or why the file cannot be read, after its name.
std::string OpenInput(const std::string& path, InputFile& file);

// Reads the file to its end, or until 'limit' is passed (then 'text' holds more than 'limit'
// bytes). A stream that gives nothing for kInputSilenceSeconds is given up. False, with
// 'error' after the name, when reading failed.
bool ReadInput(InputFile& file, size_t limit, std::string& text, std::string& error);

void CloseInput(InputFile& file);

// The size of an existing regular file (links followed); false for anything else.
bool RegularFileSize(const std::string& path, uint64_t& size);

}  // namespace files
