// What the operating system's text files say about the machine, read by pure functions:
// /proc/cpuinfo, the page mode and frequency governor files of sysfs, os-release, a node
// list; and the start time as UTC text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What /proc/cpuinfo tells; each field empty when the text does not say it.
struct CpuinfoFacts
{
    std::optional<std::string> modelName;  // the first processor's "model name"
    std::optional<std::string> microcode;  // the first processor's "microcode", as written
    std::optional<int> logicalProcessors;  // "processor" entries
    std::optional<int> physicalCores;      // distinct ("physical id", "core id") pairs, when
                                           // every processor entry has both
};
CpuinfoFacts ParseCpuinfo(const std::string& text);

// The bracketed word of /sys/kernel/mm/transparent_hugepage/enabled ("always [madvise]
// never" gives "madvise"); empty without exactly one bracketed word.
std::optional<std::string> ParseThpModeWord(const std::string& text);

// A cpufreq scaling_governor file: its one word ("performance"); empty for an empty text.
std::optional<std::string> ParseGovernor(const std::string& text);

// os-release's PRETTY_NAME, or NAME when it has none, unquoted; empty when it has neither.
std::optional<std::string> ParseOsReleaseName(const std::string& text);

// How many numbers a sysfs list names ("0", "0-3", "0,2-3,8"); empty when it is not one.
std::optional<int> CountListedNumbers(const std::string& text);

// Seconds since 1970-01-01 00:00 UTC as ISO 8601 UTC: "2026-12-14T19:42:39Z".
std::string FormatUtc(int64_t secondsSinceEpoch);

// Twelve CPUID text bytes (a vendor or hypervisor signature) up to the first NUL, without
// trailing spaces; empty when a byte is not printable ASCII.
std::optional<std::string> CpuidText(uint32_t first, uint32_t second, uint32_t third);
