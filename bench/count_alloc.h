#pragma once

#include <cstddef>

// Counts every allocation through the global operator new of the program it
// is linked into (count_alloc.cpp replaces them).
namespace bench {
std::size_t AllocationCount();
}  // namespace bench
