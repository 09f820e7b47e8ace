#include "Bench.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::int64_t allocations = 0;
bool failed = false;

} // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++allocations;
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

NoAllocationsScope::NoAllocationsScope(benchmark::State& state) : state(state), before(allocations) {}

NoAllocationsScope::~NoAllocationsScope()
{
    const std::int64_t made = allocations - before;
    state.counters["allocations"] = static_cast<double>(made);
    if (made > 0)
        FailBenchmark(state, "a steady frame allocated memory");
}

void FailBenchmark(benchmark::State& state, const char* why)
{
    failed = true;
    state.SkipWithError(why);
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}
