#include "engine/time/sequence_frames.h"

#include <new>
#include <utility>

namespace zz {

namespace {

struct Header {
  std::shared_ptr<SequenceFrames> pool;
};
// A multiple of the default new alignment, so the frame after it keeps that alignment.
constexpr std::size_t kHeaderBytes = (sizeof(Header) + __STDCPP_DEFAULT_NEW_ALIGNMENT__ - 1) /
                                     __STDCPP_DEFAULT_NEW_ALIGNMENT__ * __STDCPP_DEFAULT_NEW_ALIGNMENT__;

}  // namespace

SequenceFrames::SequenceFrames() {
  std::size_t total = 0;
  for (std::size_t bytes : kClassBytes) total += bytes * kPrepared;
  prepared_ = std::make_unique_for_overwrite<std::byte[]>(total);
  std::byte* at = prepared_.get();
  for (std::size_t c = 0; c < kClasses; ++c) {
    made_[c] = kPrepared;
    free_[c].reserve(kPrepared * 2);
    for (std::size_t i = 0; i < kPrepared; ++i, at += kClassBytes[c]) free_[c].push_back(at);
  }
}

int SequenceFrames::ClassOf(std::size_t bytes) {
  for (std::size_t c = 0; c < kClasses; ++c)
    if (bytes <= kClassBytes[c]) return static_cast<int>(c);
  return -1;
}

std::size_t SequenceFrames::spare() const {
  std::size_t n = 0;
  for (const auto& list : free_) n += list.size();
  return n;
}

std::byte* SequenceFrames::TakeBlock(std::size_t bytes) {
  const int c = ClassOf(bytes);
  if (c < 0) return static_cast<std::byte*>(::operator new(bytes));  // larger than any size kept
  std::vector<std::byte*>& list = free_[static_cast<std::size_t>(c)];
  if (!list.empty()) {
    std::byte* block = list.back();
    list.pop_back();
    return block;
  }
  // More of this size at once than ever before: one more block, and room in its list to give it back.
  std::size_t& made = made_[static_cast<std::size_t>(c)];
  ++made;
  if (list.capacity() < made) list.reserve(2 * made);
  madeLater_.push_back(std::make_unique_for_overwrite<std::byte[]>(kClassBytes[static_cast<std::size_t>(c)]));
  ++madeInPlay_;
  return madeLater_.back().get();
}

void SequenceFrames::GiveBlock(std::byte* block, std::size_t bytes) noexcept {
  const int c = ClassOf(bytes);
  if (c < 0) {
    ::operator delete(block);
    return;
  }
  free_[static_cast<std::size_t>(c)].push_back(block);
}

void* SequenceFrames::Take(std::shared_ptr<SequenceFrames> pool, std::size_t size) {
  const std::size_t bytes = size + kHeaderBytes;
  std::byte* block = pool ? pool->TakeBlock(bytes) : static_cast<std::byte*>(::operator new(bytes));
  new (block) Header{std::move(pool)};
  return block + kHeaderBytes;
}

void SequenceFrames::Give(void* frame, std::size_t size) noexcept {
  std::byte* block = static_cast<std::byte*>(frame) - kHeaderBytes;
  Header* header = std::launder(reinterpret_cast<Header*>(block));
  std::shared_ptr<SequenceFrames> pool = std::move(header->pool);
  header->~Header();
  if (pool) {
    pool->GiveBlock(block, size + kHeaderBytes);
  } else {
    ::operator delete(block);
  }
  // If the pool's world is gone, this was its last frame: the pool goes now, with every block.
}

}  // namespace zz
