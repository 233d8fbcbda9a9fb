// Whether the machine can hold what the sweep, cache and width tests need in all their
// threads at once, checked before anything is measured.
#pragma once

#include <cstdint>
#include <string>

#include "cli/CommandLine.h"
#include "engine/memory/FreshMemory.h"

// The most one thread holds at once: the blocks of its largest stage, in bytes.
uint64_t ThreadBytesAtOnce(const CliOptions& options);

// With several threads, the sentence that refuses a run whose blocks of every thread
// together exceed half of the memory available or of the free address space (where known);
// "" when they fit, for one thread (whose blocks are tried as before) and other commands.
std::string MemoryRefusal(const CliOptions& options, MemoryRoom room);
