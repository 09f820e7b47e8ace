/*
 * Holds the main function of the benchmarks and the helpers that can fail them. A failure sets a
 * flag shared with main, which turns it into the exit status once the benchmarks have run.
 */
#include "Bench.h"

#include "drive/BenchAllocations.h"

#include <cstdlib>

namespace {

bool failed = false;

} // namespace

NoAllocationsScope::NoAllocationsScope(benchmark::State& state) : state(state), before(ThreadHeapAllocations()) {}

NoAllocationsScope::~NoAllocationsScope()
{
    // Read before the counter is stored, because adding an entry to `counters` may itself
    // allocate.
    const std::int64_t made = ThreadHeapAllocations() - before;
    state.counters["allocations"] = static_cast<double>(made);
    if (made > 0)
        FailBenchmark(state, "a steady frame allocated memory");
}

void FailBenchmark(benchmark::State& state, const char* why)
{
    // SkipWithError marks just this benchmark's run; the flag carries the failure to main.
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
