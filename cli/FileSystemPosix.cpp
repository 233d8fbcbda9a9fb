// The runner's files on Linux and other POSIX systems.
#include "cli/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace files {

namespace {

std::string SystemError(int number)
{
    return std::strerror(number);
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name a write through a dangling link should create: the last link's target, so that
// the link points at the new file.
std::string FollowLinks(const std::string& path)
{
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status = {};
        if (lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        char link[PATH_MAX];
        const ssize_t length = readlink(current.c_str(), link, sizeof link);
        if (length <= 0 || static_cast<size_t>(length) >= sizeof link)
            return current;
        const std::string target(link, static_cast<size_t>(length));
        current = target[0] == '/' ? target : FolderOf(current) + "/" + target;
    }
    return current;
}

bool SetBlocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    return flags != -1 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != -1;
}

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

std::string StreamRefusal(const std::string& target, int& fd)
{
    // Without O_NONBLOCK a FIFO with no reader would block the open until one came.
    fd = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENXIO ? "is a FIFO with no reader" : "cannot be opened: " + SystemError(errno);
    if (!SetBlocking(fd)) {
        close(fd);
        fd = -1;
        return "cannot be written: " + SystemError(errno);
    }
    return "";
}

std::string FolderRefusal(const std::string& folder)
{
    struct stat status = {};
    if (stat(folder.c_str(), &status) != 0)
        return "is in a folder that does not exist";
    if (!S_ISDIR(status.st_mode))
        return "is below a file, not a folder";
    // The temporary file is made beside the target, so the folder must take a new file.
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return "is in a folder that is not writable";
    return "";
}

}  // namespace

bool IdentityOf(const std::string& path, FileId& id)
{
    struct stat status = {};
    if (path.empty() || stat(path.c_str(), &status) != 0)
        return false;
    id.volume = static_cast<uint64_t>(status.st_dev);
    id.index = static_cast<uint64_t>(status.st_ino);
    return true;
}

bool IsDirectory(const std::string& path)
{
    struct stat status = {};
    return !path.empty() && stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

OutputCheck CheckOutput(const std::string& path)
{
    OutputCheck check;
    check.target = path;
    struct stat status = {};
    if (stat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            check.refusal = "is a directory";
            return check;
        }
        if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode)) {
            // No temporary file can stand in for a FIFO or a device: they are written as a
            // stream, and a kill midway leaves what was written so far.
            int fd = -1;
            check.refusal = StreamRefusal(path, fd);
            check.kind = OutputKind::Stream;
            check.stream = fd;
            return check;
        }
        if (!S_ISREG(status.st_mode)) {
            check.refusal = "is neither a regular file nor a FIFO or a character device";
            return check;
        }
        if (access(path.c_str(), W_OK) != 0) {
            check.refusal = "is read-only";
            return check;
        }
        // The file behind the links is the one replaced, so that the links stay.
        if (char* real = realpath(path.c_str(), nullptr)) {
            check.target = real;
            free(real);
        }
        check.kind = OutputKind::ExistingFile;
    } else if (errno == ENOTDIR) {
        check.refusal = "is below a file, not a folder";
        return check;
    } else if (errno == ENOENT) {
        check.target = FollowLinks(path);  // a link to a file not made yet
    } else {
        check.refusal = "cannot be examined: " + SystemError(errno);
        return check;
    }
    check.refusal = FolderRefusal(FolderOf(check.target));
    return check;
}

bool ReplaceAtomically(const std::string& target, const std::string& text, std::string& error)
{
    const std::string folder = FolderOf(target);
    struct stat old = {};
    const bool replacing = stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder + "/." + NameOf(target) + ".tmp-" + std::to_string(getpid()) + "-" +
                    std::to_string(attempt);
        // 0666 under the umask: a new file gets the usual permissions.
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        error = "no temporary file beside it: " + SystemError(errno);
        return false;
    }
    // A replaced file's permission bits carry over to its successor (the owner is whoever
    // runs the program; other hard links to the old file keep the old content).
    bool done = !replacing || fchmod(fd, old.st_mode & 07777) == 0;
    done = done && WriteAll(fd, text) && fsync(fd) == 0;
    int failure = done ? 0 : errno;
    if (close(fd) != 0 && done) {
        done = false;
        failure = errno;
    }
    if (done && rename(temporary.c_str(), target.c_str()) != 0) {
        done = false;
        failure = errno;
    }
    if (!done) {
        unlink(temporary.c_str());
        error = SystemError(failure);
        return false;
    }
    // The rename itself reaches the disk with the folder's own flush.
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
    return true;
}

bool WriteAndCloseStream(Handle stream, const std::string& text, std::string& error)
{
    const int fd = static_cast<int>(stream);
    bool done = WriteAll(fd, text);
    int failure = done ? 0 : errno;
    if (close(fd) != 0 && done) {
        done = false;
        failure = errno;
    }
    if (!done)
        error = SystemError(failure);
    return done;
}

std::string OpenInput(const std::string& path, InputFile& file)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return "cannot be opened";
    struct stat status = {};
    if (fstat(fd, &status) != 0) {
        close(fd);
        return "cannot be examined: " + SystemError(errno);
    }
    if (S_ISDIR(status.st_mode)) {
        close(fd);
        return "is a directory, not a report file";
    }
    file.handle = fd;
    file.regular = S_ISREG(status.st_mode);
    file.size = file.regular ? static_cast<uint64_t>(status.st_size) : 0;
    if (file.regular && !SetBlocking(fd)) {
        CloseInput(file);
        return "cannot be read: " + SystemError(errno);
    }
    return "";
}

bool ReadInput(InputFile& file, size_t limit, std::string& text, std::string& error)
{
    const int fd = static_cast<int>(file.handle);
    text.clear();
    char buffer[65536];
    while (text.size() <= limit) {
        if (!file.regular) {
            // A FIFO opened without blocking shows no end until a writer has come and gone.
            pollfd wait = {fd, POLLIN, 0};
            const int ready = poll(&wait, 1, kInputSilenceSeconds * 1000);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready == 0) {
                error = "gave nothing for " + std::to_string(kInputSilenceSeconds) +
                        " s (a FIFO with no writer?)";
                return false;
            }
        }
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got < 0) {
            error = "cannot be read";
            return false;
        }
        if (got == 0)
            return true;
        text.append(buffer, static_cast<size_t>(got));
    }
    return true;
}

void CloseInput(InputFile& file)
{
    if (file.handle != kNoHandle)
        close(static_cast<int>(file.handle));
    file.handle = kNoHandle;
}

bool RegularFileSize(const std::string& path, uint64_t& size)
{
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    size = static_cast<uint64_t>(status.st_size);
    return true;
}

}  // namespace files
