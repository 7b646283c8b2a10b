#pragma once
// SDL's memory, recycled. SDL's software renderer makes and frees an intermediate surface for every
// scaled, blended copy (several a frame: shadows, dust, stretched bars), and SDL_mixer a buffer for
// every channel with an effect at every device callback. Routed through this, a freed block is kept
// by its size class and handed out again, so once the game has settled those never reach the system
// allocator. What is kept is bounded; larger blocks and blocks past the bound go straight back.
#include <cstddef>
#include <cstdint>

namespace zz {

// Must come before any other SDL call of the process (SDL frees with whatever functions are set).
// False when SDL refused, or in sanitiser builds, which keep checking SDL's own use of memory.
bool UseRecyclingSdlMemory();

struct SdlMemoryStats {
  uint64_t requests = 0;  // blocks SDL asked for
  uint64_t recycled = 0;  // of them, served from a kept block
  size_t keptBytes = 0;   // held for reuse now
};
SdlMemoryStats SdlMemory();

// The functions UseRecyclingSdlMemory hands SDL, for tests to call directly.
struct SdlMemoryFunctions {
  void* (*malloc)(size_t);
  void* (*calloc)(size_t, size_t);
  void* (*realloc)(void*, size_t);
  void (*free)(void*);
};
SdlMemoryFunctions RecyclingSdlMemoryFunctions();

}  // namespace zz
