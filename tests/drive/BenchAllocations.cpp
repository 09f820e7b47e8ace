/*
 * Replaces the global operator new and delete with malloc and free, and adds each request to a
 * count for the whole process and one for the calling thread. Nothing resets the counts, so a
 * reader subtracts one reading from a later one.
 */
#include "drive/BenchAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The program's own operator new, so that the benchmarks can count what a frame allocates.

namespace {

std::atomic<std::int64_t> allocations{0};
thread_local std::int64_t threadAllocations = 0;

} // namespace

std::int64_t HeapAllocations()
{
    return allocations.load(std::memory_order_relaxed);
}

std::int64_t ThreadHeapAllocations()
{
    return threadAllocations;
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    ++threadAllocations;
    // malloc(0) may give null, which the throwing form would take for a failure.
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new(std::size_t size)
{
    if (void* const memory = operator new(size, std::nothrow))
        return memory;
    throw std::bad_alloc{};
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
