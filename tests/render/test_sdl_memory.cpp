// SDL's recycled memory: freed blocks come back for requests of their size class (or a little smaller),
// contents survive growing, calloc clears what it recycles, and what is kept stays bounded.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/sdl_memory.h"

namespace zz::test {
namespace {

const SdlMemoryFunctions kMem = RecyclingSdlMemoryFunctions();

TEST(SdlMemory, AFreedBlockServesTheNextRequestOfItsClass) {
  // The pattern of a scaled copy: an intermediate surface made and freed, a slightly other size next.
  void* first = kMem.malloc(1560072);
  ASSERT_NE(first, nullptr);
  std::memset(first, 1, 1560072);
  kMem.free(first);
  const SdlMemoryStats before = SdlMemory();
  void* second = kMem.malloc(1558000);
  EXPECT_EQ(second, first);
  EXPECT_EQ(SdlMemory().recycled, before.recycled + 1);
  kMem.free(second);
  // A request of another class gets a block of its own.
  void* other = kMem.malloc(300);
  EXPECT_NE(other, first);
  kMem.free(other);
}

TEST(SdlMemory, ASizeFirstAskedForTakesAKeptBlockALittleLargerWhichGoesBackToItsOwnClass) {
  void* kept = kMem.malloc(57000);  // a 56 KB block
  ASSERT_NE(kept, nullptr);
  kMem.free(kept);
  const SdlMemoryStats before = SdlMemory();
  // One class down (41-48 KB), where nothing is kept: the larger block serves it, whole.
  auto* smaller = static_cast<uint8_t*>(kMem.malloc(45000));
  EXPECT_EQ(smaller, kept);
  EXPECT_EQ(SdlMemory().recycled, before.recycled + 1);
  std::memset(smaller, 7, 45000);
  EXPECT_EQ(kMem.realloc(smaller, 57000), kept) << "its room is the larger block's";
  kMem.free(smaller);
  EXPECT_EQ(SdlMemory().keptBytes, before.keptBytes);
  // Freed, it is back in its own class, and a far smaller request leaves it there.
  void* far = kMem.malloc(20000);
  EXPECT_NE(far, kept);
  void* again = kMem.malloc(57300);
  EXPECT_EQ(again, kept);
  kMem.free(far);
  kMem.free(again);
  // The same across the line between the small classes (kept many) and the large ones (kept few).
  void* large = kMem.malloc(70000);  // an 80 KB block
  kMem.free(large);
  void* topSmall = kMem.malloc(60000);  // its own class, 57-64 KB, holds nothing
  EXPECT_EQ(topSmall, large);
  kMem.free(topSmall);
}

TEST(SdlMemory, CallocClearsARecycledBlockAndReallocKeepsTheContents) {
  auto* dirty = static_cast<uint8_t*>(kMem.malloc(100));
  std::memset(dirty, 0xab, 100);
  kMem.free(dirty);
  auto* clean = static_cast<uint8_t*>(kMem.calloc(10, 10));
  ASSERT_NE(clean, nullptr);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(clean[i], 0) << i;
  for (int i = 0; i < 100; ++i) clean[i] = static_cast<uint8_t>(i);
  auto* grown = static_cast<uint8_t*>(kMem.realloc(clean, 5000));
  ASSERT_NE(grown, nullptr);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(grown[i], i) << i;
  EXPECT_EQ(kMem.realloc(grown, 10), grown) << "shrinking stays in place";
  kMem.free(grown);
  EXPECT_EQ(kMem.calloc(SIZE_MAX / 2, 4), nullptr) << "an overflowing count is refused";
  kMem.free(nullptr);
}

TEST(SdlMemory, WhatIsKeptStaysBounded) {
  std::vector<void*> blocks;
  for (int i = 0; i < 64; ++i) blocks.push_back(kMem.malloc(size_t{3} << 20));  // 3 MB apiece
  for (int i = 0; i < 64; ++i) blocks.push_back(kMem.malloc(64 + i % 4));
  for (void* b : blocks) kMem.free(b);
  EXPECT_LE(SdlMemory().keptBytes, size_t{16} << 20);
  // Blocks too large to keep go straight back.
  void* huge = kMem.malloc(size_t{64} << 20);
  ASSERT_NE(huge, nullptr);
  const size_t kept = SdlMemory().keptBytes;
  kMem.free(huge);
  EXPECT_EQ(SdlMemory().keptBytes, kept);
}

}  // namespace
}  // namespace zz::test
