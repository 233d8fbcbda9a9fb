// Fuzz target: the parameter dialogs' number reading and rules, and what the engine makes of
// whatever sizes reach it. Input: the five field texts (start, end, step, L1, L2), one per
// line, as a user might type them; then, optionally, five raw 32-bit numbers for the same.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/program/CacheMeasurement.h"
#include "engine/program/ParameterRules.h"
#include "engine/program/SweepSizes.h"
#include "engine/program/VirtualMemorySweep.h"
#include "fuzz/FuzzInput.h"
#include "tests/support/FakeServices.h"
#include "tests/support/LeftoverEntries.h"
#include "ui/DialogNumber.h"

namespace {

// What OnOK reads from an edit control: the text up to its first zero, at most nine
// characters (GetWindowText with a buffer of 10).
std::string FieldText(const std::string& typed)
{
    return std::string(typed.c_str()).substr(0, 9);
}

// sscanf's "%u" for at most nine characters, from the C library: nine digits cannot overflow,
// so strtoll gives the value, and its bits are what the dialog stores.
bool ReferenceNumber(const std::string& text, int& value)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(begin, &end, 10);
    if (end == begin)
        return false;
    FUZZ_CHECK(errno == 0);
    const uint32_t bits = static_cast<uint32_t>(static_cast<unsigned long long>(number));
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

// Reads one field as OnOK does, checked against the C library.
void ReadField(const std::string& typed, int& member)
{
    const std::string text = FieldText(typed);
    int expected = member;
    const bool expectRead = ReferenceNumber(text, expected);
    FUZZ_CHECK(ReadDialogNumber(text.c_str(), member) == expectRead);
    FUZZ_CHECK(member == expected);

    // The whole text, however long, is read without harm (the dialog never passes more).
    int unlimited = 0;
    ReadDialogNumber(typed.c_str(), unlimited);
}

// ---- A heap that hands out only small blocks, and a clock that moves on each reading -----

// The sweep gets blocks of up to 1 MB; the cache test, which copies its blocks thousands of
// times, up to 512 bytes. Anything larger counts as memory the system does not have.
const size_t kSweepBlockLimit = size_t(1) << 20;
const size_t kCacheBlockLimit = 512;

// Blocks from a few KB up are two reused ones (a sweep holds one block at a time, a cache
// stage two of at most 512 bytes): fresh pages for every size would make the fuzzer spend
// its time in page faults. Small blocks are the C library's, so that a double or a missing
// free shows; the services count both as well.
const size_t kReusedFrom = 4096;

void Script(FakeServices& services, size_t blockLimit)
{
    services.StepClock(3).LimitBlocks(blockLimit).ReuseBlocks(kReusedFrom).WithMmx(false);
}

// Every block taken was given back, each once.
void CheckBlocksReturned(const FakeServices& services)
{
    FUZZ_CHECK(services.Outstanding() == 0);
    FUZZ_CHECK(services.strayReleases == 0);
}

// Every progress line is a zero-terminated text that fits a 100-byte buffer.
class CheckingSink : public ProgressSink
{
public:
    void WriteAt(int /*x*/, int /*y*/, const char* text) override
    {
        FUZZ_CHECK(text != nullptr);
        FUZZ_CHECK(std::strlen(text) < 100);
        last = text;
    }
    std::string last;
};

// The ASCII start of the failure line: the same bytes whether a tree compiles the engine's
// texts to Windows-1250 (GCC) or keeps them UTF-8 (clang); the unit tests check the rest.
const char kFailurePrefix[] = "Nem siker";

// Whatever the dialog accepts, the sweep measures whole: every size from start to end.
void CheckAcceptedSweep(int start, int end, int step)
{
    const int64_t expected = (int64_t(end) - start) / step + 1;
    FUZZ_CHECK(expected >= 2 && expected <= kResultCapacity);
    SweepSizes sizes(start, end, step);
    int64_t bytes = 0;
    int64_t given = 0;
    while (sizes.Next(bytes))
    {
        FUZZ_CHECK(bytes == (int64_t(start) + given * step) << 20);
        FUZZ_CHECK(bytes < SweepSizes::kLimitBytes);
        ++given;
    }
    FUZZ_CHECK(given == expected);
}

// Any sizes at all: the sweep stays inside the table, frees what it took, and either
// measures every size it yields or stops with a line at the first block it could not get.
void RunSweep(int start, int end, int step)
{
    int64_t measurable = 0;
    bool blocked = false;
    SweepSizes sizes(start, end, step);
    int64_t bytes = 0;
    while (sizes.Next(bytes))
    {
        if (!blocked && bytes <= int64_t(kSweepBlockLimit))
            ++measurable;
        else
            blocked = true;
    }

    LeftoverTable t;
    CheckingSink sink;
    char line[100];
    FakeServices services;
    Script(services, kSweepBlockLimit);
    RunVirtualMemorySweep(t.table, start, end, step, sink, line, services);
    CheckBlocksReturned(services);
    FUZZ_CHECK(t.count == measurable);
    for (int i = 0; i < kResultCapacity; ++i)
        FUZZ_CHECK(i < t.count ? t.IsWritten(i) : t.IsLeftover(i));
    if (blocked)
        FUZZ_CHECK(sink.last.compare(0, sizeof kFailurePrefix - 1, kFailurePrefix) == 0);
}

// Any cache sizes: stages run only with both blocks, the count says how many did.
void RunCache(int l1, int l2)
{
    LeftoverTable t;
    CheckingSink sink;
    FakeServices services;
    Script(services, kCacheBlockLimit);
    RunCacheTest(t.table, l1, l2, sink, services);
    CheckBlocksReturned(services);
    FUZZ_CHECK(t.count >= 0 && t.count <= 3);
    for (int i = 0; i < kResultCapacity; ++i)
        FUZZ_CHECK(i < t.count ? t.IsWritten(i) : t.IsLeftover(i));
    if (t.count < 3)
        FUZZ_CHECK(sink.last.compare(0, sizeof kFailurePrefix - 1, kFailurePrefix) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    std::vector<std::string> fields;
    for (int i = 0; i < 5; ++i)
        fields.push_back(input.Until('\n'));

    // The sweep dialog: 16, 64 and 16 at every opening, a field without a number keeps it.
    int start = 16, end = 64, step = 16;
    ReadField(fields[0], start);
    ReadField(fields[1], end);
    ReadField(fields[2], step);
    if (AcceptSweepInput(start, end, step))
        CheckAcceptedSweep(start, end, step);
    RunSweep(start, end, step);

    // The cache dialog: 16 and 128 from the making of the object.
    int l1 = 16, l2 = 128;
    ReadField(fields[3], l1);
    ReadField(fields[4], l2);
    if (AcceptCacheInput(l1, l2))
        FUZZ_CHECK(l1 > 0 && l1 < l2 && l1 < 128 && l2 < 1024);
    RunCache(l1, l2);

    // The rules are also applied to numbers of any size (the console program reads whole
    // 32-bit numbers): the bytes after the fifth line are five of them, raw.
    if (input.Remaining() >= 20)
    {
        const int rawStart = input.Int32(), rawEnd = input.Int32(), rawStep = input.Int32();
        if (AcceptSweepInput(rawStart, rawEnd, rawStep))
            CheckAcceptedSweep(rawStart, rawEnd, rawStep);
        RunSweep(rawStart, rawEnd, rawStep);
        const int rawL1 = input.Int32(), rawL2 = input.Int32();
        if (AcceptCacheInput(rawL1, rawL2))
            FUZZ_CHECK(rawL1 > 0 && rawL1 < rawL2 && rawL1 < 128 && rawL2 < 1024);
        RunCache(rawL1, rawL2);
    }
    return 0;
}
