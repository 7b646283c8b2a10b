#include "engine/render/sdl_memory.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace zz {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitised = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitised = true;
#else
constexpr bool kSanitised = false;
#endif
#else
constexpr bool kSanitised = false;
#endif

// Size classes: four per power of two from 32 bytes, so a block is at most a quarter too big.
constexpr size_t kMinBlock = 32;
constexpr int kClasses = 4 * 27;                 // up to 2 GiB
constexpr size_t kLargestKept = size_t{24} << 20;  // a page-sized picture's intermediate surface
// Small blocks are kept sixteen to a class (a few MB at most, all told: a frame of scaled copies makes
// several intermediate surfaces of one size); large ones two to a class
// and within a bound, the latest freed first: a burst of big surfaces at a scene's start gives way
// to what the frames that follow keep asking for.
constexpr size_t kSmall = size_t{64} << 10;
constexpr size_t kLargeKeptBound = size_t{32} << 20;
constexpr int kSlots = 16;
constexpr int kLargeSlots = 2;
constexpr size_t kLentUpTo = size_t{1} << 20;  // larger kept blocks serve only their own class
constexpr int kLargerClasses = 4;  // a request up to kLentUpTo may take a block this many classes larger (twice its size)
constexpr size_t kHeader = 16;  // keeps the block's alignment
constexpr uint32_t kMagic = 0x5a5a4d31;

struct Header {
  uint32_t magic;
  int32_t sizeClass;  // -1: not pooled (too large)
  size_t capacity;
};
static_assert(sizeof(Header) == kHeader);

int ClassOf(size_t n, size_t& capacity) {
  if (n <= kMinBlock) {
    capacity = kMinBlock;
    return 0;
  }
  const size_t m = n - 1;
  int e = 63 - __builtin_clzll(m);  // 2^e <= m < 2^(e+1), e >= 5
  const size_t quarter = (m >> (e - 2)) & 3;
  capacity = (4 + quarter + 1) << (e - 2);
  return (e - 5) * 4 + static_cast<int>(quarter) + 1;
}

struct Pool {
  std::mutex mutex;
  std::array<std::array<void*, kSlots>, kClasses + 1> free{};
  std::array<int, kClasses + 1> count{};
  size_t keptBytes = 0;
  size_t keptLargeBytes = 0;
  uint64_t requests = 0, recycled = 0;
};

Pool& ThePool() {
  static Pool pool;  // the process's SDL allocator: one, like SDL's own
  return pool;
}

Header* HeaderOf(void* p) { return reinterpret_cast<Header*>(static_cast<char*>(p) - kHeader); }

void* Take(size_t n) {
  size_t capacity = 0;
  const int c = ClassOf(std::max<size_t>(n, 1), capacity);
  Pool& pool = ThePool();
  const bool pooled = c <= kClasses && capacity <= kLargestKept;
  {
    std::lock_guard lock(pool.mutex);
    ++pool.requests;
    // A size first asked for (a scaled copy's intermediate at a size an animation passes through) is
    // served by a kept block up to twice as large, which goes back to its own class when freed. Blocks
    // of pages and backgrounds are not lent out so: one taken by a texture that stays would make the
    // next request of its own size take fresh memory, megabytes at a time. The line between small and
    // large blocks is no bar: a sprite's intermediate of 60 KB takes a kept one of 80 KB.
    const int larger = capacity <= kLentUpTo ? kLargerClasses : 0;
    for (int o = c; pooled && o <= std::min(c + larger, kClasses); ++o) {
      const size_t k = static_cast<size_t>(o);
      if (pool.count[k] == 0) continue;
      void* block = pool.free[k][static_cast<size_t>(pool.count[k] - 1)];
      const size_t held = HeaderOf(block)->capacity;
      if (o != c && held > kLentUpTo) break;
      --pool.count[k];
      pool.keptBytes -= held;
      if (held > kSmall) pool.keptLargeBytes -= held;
      ++pool.recycled;
      return block;
    }
  }
  const size_t bytes = pooled ? capacity : n;
  auto* h = static_cast<Header*>(std::malloc(kHeader + bytes));
  if (!h) return nullptr;
  *h = Header{kMagic, pooled ? c : -1, bytes};
  return reinterpret_cast<char*>(h) + kHeader;
}

void Give(void* p) {
  if (!p) return;
  Header* h = HeaderOf(p);
  if (h->magic == kMagic && h->sizeClass >= 0) {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    const size_t c = static_cast<size_t>(h->sizeClass);
    const bool large = h->capacity > kSmall;
    if (large && pool.count[c] < kLargeSlots) {
      // Make room, the largest kept blocks of other classes first.
      for (size_t o = kClasses; o > 0 && pool.keptLargeBytes + h->capacity > kLargeKeptBound; --o) {
        while (o != c && pool.count[o] > 0 && pool.keptLargeBytes + h->capacity > kLargeKeptBound) {
          Header* old = HeaderOf(pool.free[o][static_cast<size_t>(--pool.count[o])]);
          pool.keptBytes -= old->capacity;
          pool.keptLargeBytes -= old->capacity;
          std::free(old);
        }
      }
    }
    if (pool.count[c] < (large ? kLargeSlots : kSlots) &&
        (!large || pool.keptLargeBytes + h->capacity <= kLargeKeptBound)) {
      pool.free[c][static_cast<size_t>(pool.count[c]++)] = p;
      pool.keptBytes += h->capacity;
      if (large) pool.keptLargeBytes += h->capacity;
      return;
    }
  }
  std::free(h);
}

void* SDLCALL Malloc(size_t n) { return Take(n); }

void* SDLCALL Calloc(size_t count, size_t size) {
  if (size != 0 && count > SIZE_MAX / size) return nullptr;
  void* p = Take(count * size);
  if (p) std::memset(p, 0, count * size);
  return p;
}

void* SDLCALL Realloc(void* p, size_t n) {
  if (!p) return Take(n);
  Header* h = HeaderOf(p);
  if (n <= h->capacity) return p;
  void* grown = Take(n);
  if (!grown) return nullptr;
  std::memcpy(grown, p, h->capacity);
  Give(p);
  return grown;
}

void SDLCALL Free(void* p) { Give(p); }

}  // namespace

bool UseRecyclingSdlMemory() {
  if (kSanitised) return false;
  return SDL_SetMemoryFunctions(&Malloc, &Calloc, &Realloc, &Free) == 0;
}

SdlMemoryFunctions RecyclingSdlMemoryFunctions() { return {&Malloc, &Calloc, &Realloc, &Free}; }

SdlMemoryStats SdlMemory() {
  Pool& pool = ThePool();
  std::lock_guard lock(pool.mutex);
  return {pool.requests, pool.recycled, pool.keptBytes};
}

}  // namespace zz
