#pragma once

#include <cstdint>

// Every heap allocation made through the global operator new in this program, by any thread.
std::int64_t HeapAllocations();
// Those made by the calling thread.
std::int64_t ThreadHeapAllocations();
