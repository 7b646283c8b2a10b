#pragma once
// Timed sequences: C++20 coroutines owned by a component. A sequence function returns `Sequence` and
// waits with co_await on WaitSeconds (scaled time), WaitRealSeconds, NextFrame, WaitUntil, or another
// Sequence (runs it to its end first). The world runs the first step when the sequence is started and
// drops the sequence when its owner is disabled or removed.
//
// Sequence functions must not capture locals by reference in lambdas that outlive the call; member
// functions are safe because the owner stops its sequences before it goes away.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/time/sequence_frames.h"

namespace zz {

struct WaitSeconds { float seconds; };
struct WaitRealSeconds { float seconds; };
struct NextFrame {};
struct WaitUntil { std::function<bool()> condition; };

enum class WaitKind { Start, Scaled, Real, Frame, Until, Child };

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // The coroutine records what it waits for; the world arms it (absolute target, start frame)
  // right after the coroutine suspends.
  struct Wait {
    WaitKind kind = WaitKind::Start;
    double seconds = 0.0;
    std::function<bool()> condition;
    bool armed = false;
    double target = 0.0;  // scaled or real clock value to reach
    int64_t frame = 0;    // frame the wait began in; no wait but Start ends in that frame
  };

  struct promise_type {
    Wait wait;
    Handle child;  // a sub-sequence this one waits for

    // A sequence of a component (a member function, or one taking the component first) keeps its
    // frame in its world's pool (SequenceFramesFor, found by argument-dependent look-up); any other
    // in the heap.
    // Inlined, so the compiler sees the pool's Take and Give pair up rather than a placement new
    // with the plain delete.
    template <class Owner, class... Args>
      requires requires(Owner& owner) { SequenceFramesFor(owner); }
    [[gnu::always_inline]] static void* operator new(std::size_t size, Owner& owner, Args&...) {
      return SequenceFrames::Take(SequenceFramesFor(owner), size);
    }
    static void* operator new(std::size_t size) { return SequenceFrames::Take(nullptr, size); }
    static void operator delete(void* frame, std::size_t size) noexcept { SequenceFrames::Give(frame, size); }

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(WaitSeconds w) {
      wait = {WaitKind::Scaled, w.seconds, {}};
      return {};
    }
    std::suspend_always await_transform(WaitRealSeconds w) {
      wait = {WaitKind::Real, w.seconds, {}};
      return {};
    }
    std::suspend_always await_transform(NextFrame) {
      wait = {WaitKind::Frame, 0.0, {}};
      return {};
    }
    std::suspend_always await_transform(WaitUntil w) {
      wait = {WaitKind::Until, 0.0, std::move(w.condition)};
      return {};
    }
    std::suspend_always await_transform(Sequence&& sub) {
      child = sub.Release();
      wait = {WaitKind::Child, 0.0, {}};
      return {};
    }
  };

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Identifies a running sequence; 0 is none.
using SequenceId = uint64_t;

}  // namespace zz
