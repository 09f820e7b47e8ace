#pragma once

#include <string_view>

// The clocks that the benchmarks read, in seconds: the steady time, the processor time of every thread of this
// process, and that of the calling thread alone.
double SteadySeconds();
double ProcessCpuSeconds();
double ThreadCpuSeconds();

// A figure of /proc/self/status in MiB, such as VmRSS or VmHWM. Throws when there is none.
double StatusMegabytes(std::string_view key);
