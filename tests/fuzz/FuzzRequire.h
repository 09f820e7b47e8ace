#pragma once

#include <fmt/core.h>

#include <cstdlib>
#include <string_view>

// Stops the fuzzer with the broken rule named, so that the input is kept as a finding.
inline void Require(bool holds, std::string_view what)
{
    if (holds)
        return;
    fmt::print(stderr, "Broken: {}\n", what);
    std::abort();
}
