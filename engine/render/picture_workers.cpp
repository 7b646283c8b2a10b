#include "engine/render/picture_workers.h"

#include <system_error>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace zz {

PictureWorkers::PictureWorkers(int threads) {
  for (Slot& s : slots_) {
    // Room for the usual names and paths, so filling a slot in seldom grows a string.
    s.job.picture.name.reserve(96);
    s.job.picture.path.reserve(256);
    s.job.cacheDir.reserve(256);
  }
  threads_.reserve(static_cast<size_t>(std::max(threads, 0)));
  for (int i = 0; i < threads; ++i) {
    try {
      threads_.emplace_back([this] { Run(); });
    } catch (const std::system_error&) {
      break;  // what could be started does the work
    }
  }
}

PictureWorkers::~PictureWorkers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queued_ = 0;  // what has not started is not wanted any more
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

int PictureWorkers::Claim() {
  if (threads_.empty()) return -1;
  for (int i = 0; i < kSlots; ++i) {
    int expected = kFree;
    if (slots_[static_cast<size_t>(i)].state.compare_exchange_strong(expected, kClaimed)) return i;
  }
  return -1;
}

void PictureWorkers::Submit(int slot) {
  {
    std::lock_guard lock(mutex_);
    slots_[static_cast<size_t>(slot)].state.store(kQueued, std::memory_order_relaxed);
    queue_[static_cast<size_t>((queueHead_ + queued_) % kSlots)] = slot;
    ++queued_;
  }
  wake_.notify_one();
}

void PictureWorkers::Release(int slot) {
  Job& j = job(slot);
  j.made = {};  // the raster goes now, not when the slot is next used
  j.into = {};
  j.pixels = nullptr;
  slots_[static_cast<size_t>(slot)].state.store(kFree, std::memory_order_release);
}

void PictureWorkers::WaitFor(int slot) {
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [&] {
    const int state = slots_[static_cast<size_t>(slot)].state.load(std::memory_order_acquire);
    return state != kQueued && state != kClaimed;
  });
}

void PictureWorkers::Cancel() {
  std::unique_lock lock(mutex_);
  for (int i = 0; i < queued_; ++i) {
    const int slot = queue_[static_cast<size_t>((queueHead_ + i) % kSlots)];
    slots_[static_cast<size_t>(slot)].state.store(kDone, std::memory_order_release);
  }
  queued_ = 0;
  finished_.wait(lock, [this] { return running_ == 0; });
}

void PictureWorkers::WaitAll() {
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return queued_ == 0 && running_ == 0; });
}

size_t PictureWorkers::RasterBytes(const Job& j) {
  const SDL_Point size = PictureLibrary::SizeAt(j.picture, j.scale);
  return static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4;
}

void PictureWorkers::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // The next job starts once the rasters being made leave room for its own (one always may).
    auto next = [this] {
      return queued_ > 0 && (busyBytes_ == 0 || busyBytes_ + RasterBytes(job(queue_[static_cast<size_t>(queueHead_)])) <= kBusyBytes);
    };
    wake_.wait(lock, [&] { return (stopping_ && queued_ == 0) || next(); });
    if (queued_ == 0) return;  // stopping, nothing left
    const int slot = queue_[static_cast<size_t>(queueHead_)];
    const size_t bytes = RasterBytes(job(slot));
    queueHead_ = (queueHead_ + 1) % kSlots;
    --queued_;
    ++running_;
    busyBytes_ += bytes;
    lock.unlock();
    Make(slots_[static_cast<size_t>(slot)].job);
    lock.lock();
    busyBytes_ -= bytes;
    wake_.notify_all();  // room for a waiting one
    --running_;
    slots_[static_cast<size_t>(slot)].state.store(kDone, std::memory_order_release);
    finished_.notify_all();
    if (queued_ == 0 && running_ == 0) {
#ifdef __GLIBC__
      // Idle: what the pictures' parsing and rasters freed goes back to the system. glibc keeps a
      // thread's freed memory in its arena (and, once a large block is freed, serves blocks that
      // size from the arena instead of mapping them), so a burst of pictures would stay resident.
      lock.unlock();
      malloc_trim(0);
      lock.lock();
#endif
    }
  }
}

void PictureWorkers::Make(Job& j) {
  if (j.kind == Kind::Raster) {
    j.made = PictureLibrary::MakeDetached(j.picture, j.scale, j.cacheDir);
    return;
  }
  const SDL_Point size = PictureLibrary::SizeAt(j.picture, j.scale);
  j.into = PictureLibrary::MakeInto(j.picture, j.scale, j.cacheDir, size.x, size.y, j.pixels, j.pitch, j.checkSolid);
}

}  // namespace zz
