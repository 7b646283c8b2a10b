#pragma once
// Memory for timed sequences' coroutine frames, kept by the world. A frame that ends goes back to a
// free list of its size, and a sequence started later takes it from there instead of the heap; room
// for a few frames of each size is made with the pool, so sequences started in play allocate only
// when more of one size run at once than ever before.
//
// Every frame starts with a header that shares ownership of the pool it came from, so a frame that
// outlives its world still goes back to memory the pool owns; the pool goes with its last frame.
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace zz {

class SequenceFrames {
 public:
  SequenceFrames();
  SequenceFrames(const SequenceFrames&) = delete;
  SequenceFrames& operator=(const SequenceFrames&) = delete;

  // A frame of `size` bytes from `pool`, or from the heap when there is no pool; never null.
  static void* Take(std::shared_ptr<SequenceFrames> pool, std::size_t size);
  // Gives back a frame of `size` bytes made by Take.
  static void Give(void* frame, std::size_t size) noexcept;

  // Blocks made beyond the room made at the start (for the benchmarks and tests).
  std::size_t madeInPlay() const { return madeInPlay_; }
  // Blocks waiting in the free lists.
  std::size_t spare() const;

 private:
  static constexpr std::size_t kClasses = 5;
  static constexpr std::array<std::size_t, kClasses> kClassBytes = {128, 256, 512, 1024, 2048};
  static constexpr std::size_t kPrepared = 8;  // blocks of each size made with the pool

  static int ClassOf(std::size_t bytes);
  std::byte* TakeBlock(std::size_t bytes);
  void GiveBlock(std::byte* block, std::size_t bytes) noexcept;

  std::unique_ptr<std::byte[]> prepared_;              // the room made at the start, cut into blocks
  std::vector<std::unique_ptr<std::byte[]>> madeLater_;  // blocks made in play, kept
  std::array<std::vector<std::byte*>, kClasses> free_;   // each list has room for every block of its size
  std::array<std::size_t, kClasses> made_{};             // blocks of each size
  std::size_t madeInPlay_ = 0;
};

}  // namespace zz
