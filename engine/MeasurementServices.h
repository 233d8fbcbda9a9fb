// What a measurement needs from outside: the clocks and the timed bracket, blocks from the
// heap and fresh from the operating system, and the processor's features.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/memory/FreshMemory.h"

// One reading of both clocks.
struct ClockReading
{
    uint32_t ms;  // the program's whole milliseconds
    uint64_t ns;  // the precise clock
};

// The two readings of one timed bracket: only the kernel lies between them.
struct TimedInterval
{
    ClockReading start;
    ClockReading end;

    // What the program measures: end - start in whole milliseconds, modulo 2^32.
    uint32_t ElapsedMs() const { return end.ms - start.ms; }
    uint64_t ElapsedNs() const { return end.ns - start.ns; }
};

// Every measurement takes one of these. Its calls lie outside the timed intervals, except
// for the bracket itself: BeginTimed right before the kernel and EndTimed right after it.
// An object serves one thread at a time: a runner with several threads gives each its own.
// The window program passes SystemServices over the heap, the console runner SystemServices
// over fresh blocks; tests pass FakeServices.
class MeasurementServices
{
public:
    virtual ~MeasurementServices() {}

    // The program's clock: whole milliseconds since start-up (ReadClockMs).
    virtual uint32_t ReadClockMs() = 0;
    // The precise clock in nanoseconds; only differences of readings mean anything.
    virtual uint64_t ReadPreciseNs() = 0;

    // The start of a timed interval: the millisecond clock first, the precise clock last,
    // so that the precise interval holds the kernel and nothing of the other clock's cost.
    virtual ClockReading BeginTimed();
    // Its end, right after the kernel: the precise clock first, the millisecond clock last.
    virtual TimedInterval EndTimed(const ClockReading& start);

    // A block of 'size' bytes for the tests' procedures, or nullptr when it cannot be had.
    virtual void* Allocate(size_t size) = 0;
    // Gives back a block that Allocate handed out.
    virtual void Release(void* block) = 0;

    // A fresh, zero-filled, page-aligned mapping of 'bytes' from the operating system,
    // nullptr when it cannot be had (see MapFreshBlock).
    virtual void* MapFresh(size_t bytes) = 0;
    // Gives back a mapping from MapFresh, 'bytes' as mapped; nullptr is ignored.
    virtual void UnmapFresh(void* block, size_t bytes) = 0;
    // The same in small pages only (see MapFreshSmallPageBlock), given back with UnmapFresh:
    // a latency said to be of small pages must not run through transparent huge ones.
    virtual void* MapFreshSmallPages(size_t bytes) { return MapFresh(bytes); }
    // The same whose pages are to lie in the memory of NUMA node 'node' (the system's
    // number), given back with UnmapFresh. Where memory cannot be bound it is an ordinary
    // fresh mapping: only NodeOfPages tells where its pages went.
    virtual void* MapFreshOnNode(size_t bytes, int node)
    {
        (void)node;
        return MapFresh(bytes);
    }
    // The node holding every page of a written block; -1 when the system does not tell or
    // the pages lie on several nodes.
    virtual int NodeOfPages(const void* block, size_t bytes)
    {
        (void)block;
        (void)bytes;
        return -1;
    }
    // What the machine can give now.
    virtual MemoryRoom Room() = 0;

    // Whether the processor has MMX.
    virtual bool HasMmx() = 0;
};

// Where SystemServices::Allocate takes its blocks from.
enum class BlockSource
{
    Heap,            // malloc and free, as the window program takes them
    FreshFromOneMB,  // blocks of kFreshMappingThreshold or more fresh from the operating
                     // system in every run (on POSIX; the Windows heap already gives such
                     // blocks fresh), smaller ones from the heap
};

// The system's own: the clocks, malloc and free (or fresh mappings), MapFreshBlock, the
// memory room and CPUID. (Not final: NodeBoundServices adds memory on a NUMA node.)
class SystemServices : public MeasurementServices
{
public:
    explicit SystemServices(BlockSource blocks = BlockSource::Heap) : m_blocks(blocks) {}
    ~SystemServices() override;  // gives back the mappings Allocate still holds
    SystemServices(const SystemServices&) = delete;
    SystemServices& operator=(const SystemServices&) = delete;

    uint32_t ReadClockMs() override;
    uint64_t ReadPreciseNs() override;
    void* Allocate(size_t size) override;
    void Release(void* block) override;
    void* MapFresh(size_t bytes) override;
    void UnmapFresh(void* block, size_t bytes) override;
    void* MapFreshSmallPages(size_t bytes) override;
    MemoryRoom Room() override;
    bool HasMmx() override;

private:
    struct Mapped
    {
        void* block;
        size_t mappedBytes;
    };

    BlockSource m_blocks;
    std::vector<Mapped> m_mapped;  // Allocate's fresh blocks not yet given back
};
