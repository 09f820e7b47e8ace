#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

// Counts the calls of operator new while it lives. Any at all fail the benchmark, and with it the program.
class NoAllocationsScope final {
public:
    explicit NoAllocationsScope(benchmark::State& state);
    ~NoAllocationsScope();

private:
    benchmark::State& state;
    std::int64_t before;
};

// Marks the benchmark as failed, and makes the program's exit status say so.
void FailBenchmark(benchmark::State& state, const char* why);
