#pragma once
// A fixed set of job slots made by a few threads kept for the owner's life. A slot's job keeps the
// room its buffers grew to from one job to the next, so handing work out and taking it back allocates
// nothing on the frame thread. A slot goes: free, claimed (the frame fills it in), queued (waiting or
// being made), done (the frame reads what came of it), and back to free. Queued jobs are made in the
// order submitted, or lowest slot first.
//
// The owner starts the threads last in its constructor and stops them first in its destructor, so a
// thread never sees the owner's members before they are built or after they are gone.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace zz {

enum class JobOrder : uint8_t { Submitted, Slot };

template <typename Job, size_t kSlots, JobOrder kOrder = JobOrder::Submitted>
class JobSlots {
 public:
  // What a job costs while it is made (see Start's budget): nothing.
  struct NoCost {
    size_t operator()(const Job&) const { return 0; }
  };
  struct NoIdle {
    void operator()() const {}
  };

  JobSlots() = default;
  ~JobSlots() { Stop(); }
  JobSlots(const JobSlots&) = delete;
  JobSlots& operator=(const JobSlots&) = delete;

  // Starts up to `threads` threads (fewer when the system refuses; with none, every Claim fails), each
  // running make(job) on the queued jobs. The jobs being made at once keep the sum of their cost(job)
  // within `budget` (one alone always goes; a job that does not fit holds back those queued after it).
  // idle() runs on a thread that finds nothing left to make, outside the lock.
  template <typename Make, typename Cost = NoCost, typename Idle = NoIdle>
  void Start(int threads, Make make, size_t budget = SIZE_MAX, Cost cost = Cost{}, Idle idle = Idle{}) {
    budget_ = budget;
    threads_.reserve(static_cast<size_t>(threads > 0 ? threads : 0));
    for (int i = 0; i < threads; ++i) {
      try {
        threads_.emplace_back([this, make, cost, idle]() mutable { Run(make, cost, idle); });
      } catch (const std::system_error&) {
        break;  // what could be started does the work
      }
    }
  }
  // Drops the jobs not started and waits for those under way; the threads end.
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      queued_ = 0;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
  }

  int threads() const { return static_cast<int>(threads_.size()); }
  // A free slot to fill in and Submit, or -1 while every slot is out (or no thread runs).
  int Claim() {
    if (threads_.empty()) return -1;
    for (size_t i = 0; i < kSlots; ++i) {
      int expected = kFree;
      if (states_[i].compare_exchange_strong(expected, kClaimed)) return static_cast<int>(i);
    }
    return -1;
  }
  Job& job(int slot) { return jobs_[static_cast<size_t>(slot)]; }
  int SlotOf(const Job& j) const { return static_cast<int>(&j - jobs_.data()); }
  void Submit(int slot) {
    {
      std::lock_guard lock(mutex_);
      states_[static_cast<size_t>(slot)].store(kQueued, std::memory_order_relaxed);
      QueueAt(queued_) = slot;
      ++queued_;
    }
    wake_.notify_one();
  }
  bool Done(int slot) const { return states_[static_cast<size_t>(slot)].load(std::memory_order_acquire) == kDone; }
  // Gives a slot back (done, or claimed and never submitted); its job keeps what it holds.
  void Release(int slot) { states_[static_cast<size_t>(slot)].store(kFree, std::memory_order_release); }
  // Hands the jobs done by now to take, in slot order, then to clear (what they made can go), then
  // gives their slots back.
  template <typename Take, typename Clear>
  void TakeDone(Take&& take, Clear&& clear) {
    std::array<int, kSlots> done;
    size_t n = 0;
    for (size_t i = 0; i < kSlots; ++i)
      if (Done(static_cast<int>(i))) done[n++] = static_cast<int>(i);
    for (size_t i = 0; i < n; ++i) take(job(done[i]));
    for (size_t i = 0; i < n; ++i) clear(job(done[i]));
    for (size_t i = 0; i < n; ++i) Release(done[i]);
  }
  // Waits until a submitted job is done.
  void WaitFor(int slot) {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] {
      const int state = states_[static_cast<size_t>(slot)].load(std::memory_order_acquire);
      return state != kQueued && state != kClaimed;
    });
  }
  // Waits until every submitted job is done.
  void WaitAll() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return queued_ == 0 && running_ == 0; });
  }
  // Drops the jobs not started (they count as done, with nothing made) and waits for those under way.
  void Cancel() {
    std::unique_lock lock(mutex_);
    for (size_t i = 0; i < queued_; ++i) states_[static_cast<size_t>(QueueAt(i))].store(kDone, std::memory_order_release);
    queued_ = 0;
    finished_.wait(lock, [this] { return running_ == 0; });
  }
  // Jobs submitted and not done yet.
  size_t outstanding() const {
    std::lock_guard lock(mutex_);
    return queued_ + running_;
  }

 private:
  static constexpr int kFree = 0, kClaimed = 1, kQueued = 2, kDone = 3;

  template <typename Make, typename Cost, typename Idle>
  void Run(Make& make, Cost& cost, Idle& idle) {
    std::unique_lock lock(mutex_);
    for (;;) {
      auto next = [&] { return queued_ > 0 && (busy_ == 0 || busy_ + cost(jobs_[static_cast<size_t>(QueueAt(Pick()))]) <= budget_); };
      wake_.wait(lock, [&] { return stopping_ || next(); });
      if (stopping_) return;
      const size_t pick = Pick();
      const int slot = QueueAt(pick);
      Job& j = jobs_[static_cast<size_t>(slot)];
      const size_t bytes = cost(j);
      for (size_t i = pick; i > 0; --i) QueueAt(i) = QueueAt(i - 1);  // the ones before it keep their order
      head_ = (head_ + 1) % kSlots;
      --queued_;
      ++running_;
      busy_ += bytes;
      lock.unlock();
      make(j);
      lock.lock();
      busy_ -= bytes;
      --running_;
      states_[static_cast<size_t>(slot)].store(kDone, std::memory_order_release);
      wake_.notify_all();  // room for one held back
      finished_.notify_all();
      if (queued_ == 0 && running_ == 0) {
        lock.unlock();
        idle();
        lock.lock();
      }
    }
  }

  // The queue's i-th, and the place in it of the one to make next.
  int& QueueAt(size_t i) { return queue_[(head_ + i) % kSlots]; }
  size_t Pick() {
    size_t pick = 0;
    if constexpr (kOrder == JobOrder::Slot)
      for (size_t i = 1; i < queued_; ++i)
        if (QueueAt(i) < QueueAt(pick)) pick = i;
    return pick;
  }

  std::array<Job, kSlots> jobs_;
  std::array<std::atomic<int>, kSlots> states_{};
  mutable std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::array<int, kSlots> queue_{};  // slots waiting, from head_, in the order submitted
  size_t head_ = 0, queued_ = 0, running_ = 0;
  size_t busy_ = 0, budget_ = SIZE_MAX;  // cost of the jobs being made, and its bound
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace zz
