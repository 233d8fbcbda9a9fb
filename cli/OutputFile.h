// The files the runner writes (charts, pages): checked before anything runs, each written
// whole or not at all.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Why 'path' cannot be written, after its name ("is a directory", "its folder is not
// writable"); empty when it can. Creates nothing and deletes nothing. A FIFO or a character
// device is opened here without blocking (one with no reader is refused) and held open for
// WriteWholeFile, since closing it would end its reader's stream.
std::string OutputRefusal(const std::string& path);

// True when OutputRefusal has nothing to say against the path.
bool CanWriteFile(const std::string& path);

// The one writer of every output file. A regular file gets a temporary file in its folder,
// flushed and renamed over it once complete: a kill or a full disk leaves the old file. A
// replaced file's permission bits carry over; a new file gets the usual ones (0666 under the
// umask on POSIX, the folder's inherited ones on Windows). A checked FIFO or device is
// written as a stream. False, with 'error' saying why, when nothing complete was written.
bool WriteOutputFile(const std::string& path, const std::string& text, std::string& error);

// The same, when the reason does not matter.
bool WriteWholeFile(const std::string& path, const std::string& text);

// One line refusing outputs that name an input (links and spellings included: the same
// device and file) or another output; empty when none does. 'outputs' pairs an option with
// its path ("--chart", "x.svg"); empty paths are not outputs.
std::string RefusalOfOutputsOverInputs(const std::vector<std::pair<std::string, std::string>>& outputs,
                                       const std::vector<std::string>& inputs);
