// The replaced global operator new that counts every allocation, per thread so that no other thread's
// work is charged to the code under measure.
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t Allocations = 0;

} // namespace

std::size_t velmora::bench::AllocationCount()
{
    return Allocations;
}

// The array and nothrow forms of the standard library call this one.
void* operator new(std::size_t size)
{
    ++Allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
