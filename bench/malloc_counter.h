#pragma once
// Counts every heap allocation the main thread makes, in our code and in every library it calls
// (operator new, SDL, Box2D, SQLite), by standing in for malloc, calloc and realloc and passing each
// call on to the C library. Include it in exactly one translation unit of a program, and not together
// with allocation_counter.h.
#include <pthread.h>

#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
}

namespace zz::bench {
inline std::atomic<long> mallocs{0};
inline pthread_t countedThread = pthread_self();  // the thread that runs static initialisation: main's
inline long MallocCount() { return mallocs.load(std::memory_order_relaxed); }
inline void Count() {
  if (pthread_equal(pthread_self(), countedThread)) mallocs.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace zz::bench

extern "C" void* malloc(std::size_t n) {
  zz::bench::Count();
  return __libc_malloc(n);
}
extern "C" void* calloc(std::size_t n, std::size_t size) {
  zz::bench::Count();
  return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, std::size_t n) {
  zz::bench::Count();
  return __libc_realloc(p, n);
}
