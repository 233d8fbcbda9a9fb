// Where a benchmark writes its files: a fresh folder under the system's temporary one, or the
// folder the user names to keep them.
#pragma once

#include <filesystem>
#include <string>

// 'keep' when given (it must exist; its files are left there); else a new folder
// "PROGRAM-N" under the temporary one. Empty, with a line on standard error, when none
// could be made.
std::filesystem::path BenchFolder(const std::string& keep, const std::string& program);
