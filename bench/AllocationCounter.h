// Counts the heap allocations of the calling thread, through the benchmark binary's own global operator new.
#pragma once

#include <cstddef>

namespace velmora::bench {

// Allocations this thread has made through operator new since it started.
std::size_t AllocationCount();

} // namespace velmora::bench
