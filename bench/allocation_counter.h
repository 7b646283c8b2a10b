#pragma once
// Counts heap allocations of the whole benchmark program by replacing the global operator new.
// Include it in exactly one translation unit of a program.
#include <atomic>
#include <cstdlib>
#include <new>

namespace zz::bench {
inline std::atomic<long> allocations{0};
inline long AllocationCount() { return allocations.load(std::memory_order_relaxed); }
}  // namespace zz::bench

void* operator new(std::size_t n) {
  zz::bench::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// The replaced pair matches; GCC cannot see that through malloc/free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
