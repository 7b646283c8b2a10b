#pragma once
// Counts every heap allocation the main thread makes, in our code and in every library it calls
// (operator new, SDL, Box2D, SQLite), by standing in for malloc, calloc and realloc and passing each
// call on to the C library; operator new is also counted apart (the C++ code's share). Include it in exactly one translation unit of a program, and not together
// with allocation_counter.h.
#include <execinfo.h>
#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
}

namespace zz::bench {
inline std::atomic<long> mallocs{0};
inline std::atomic<long> news{0};  // the C++ share: operator new
inline pthread_t countedThread = pthread_self();  // the thread that runs static initialisation: main's
inline long MallocCount() { return mallocs.load(std::memory_order_relaxed); }
inline long NewCount() { return news.load(std::memory_order_relaxed); }

// Where the counted allocations come from: while armed, each one's call stack is kept in a fixed table
// (so keeping it allocates nothing). A frame's stacks are kept or dropped once the frame is over.
struct AllocationStacks {
  static constexpr int kDepth = 24;
  static constexpr int kCapacity = 16384;
  struct Stack {
    void* frames[kDepth];
    int depth;
    std::size_t bytes;
  };
  Stack stacks[kCapacity];
  int kept = 0;     // stacks of frames that were kept
  int pending = 0;  // stacks of the frame in progress, after the kept ones
  bool armed = false;
  bool inside = false;  // backtrace() itself must not be recorded
};
inline AllocationStacks allocationStacks;

inline void Arm() {
  void* warm[4];
  backtrace(warm, 4);  // the first call loads the unwinder, which allocates
  allocationStacks.kept = allocationStacks.pending = 0;
  allocationStacks.armed = true;
}
inline void KeepFrame(bool keep) {
  AllocationStacks& a = allocationStacks;
  a.kept = keep ? a.pending : a.kept;
  a.pending = a.kept;
}
inline void Count(std::size_t bytes) {
  if (!pthread_equal(pthread_self(), countedThread)) return;
  mallocs.fetch_add(1, std::memory_order_relaxed);
  AllocationStacks& a = allocationStacks;
  if (a.armed && !a.inside && a.pending < AllocationStacks::kCapacity) {
    a.inside = true;
    AllocationStacks::Stack& s = a.stacks[a.pending++];
    s.depth = backtrace(s.frames, AllocationStacks::kDepth);
    s.bytes = bytes;
    a.inside = false;
  }
}
}  // namespace zz::bench

extern "C" void* malloc(std::size_t n) {
  zz::bench::Count(n);
  return __libc_malloc(n);
}
extern "C" void* calloc(std::size_t n, std::size_t size) {
  zz::bench::Count(n * size);
  return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, std::size_t n) {
  zz::bench::Count(n);
  return __libc_realloc(p, n);
}

void* operator new(std::size_t n) {
  if (pthread_equal(pthread_self(), zz::bench::countedThread)) zz::bench::news.fetch_add(1, std::memory_order_relaxed);
  if (void* p = malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// The replaced pair matches; GCC cannot see that through malloc/free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
