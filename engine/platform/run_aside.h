#pragma once
// Work started on a thread of its own, for start-up reading that needs nothing of the game thread.
// Where no thread can be had it runs in place when its result is asked for, so callers need no second
// path.
#include <future>
#include <system_error>
#include <utility>

namespace zz {

template <class F, class... Args>
auto RunAside(F&& work, Args&&... args) {
  try {
    return std::async(std::launch::async, std::forward<F>(work), std::forward<Args>(args)...);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, std::forward<F>(work), std::forward<Args>(args)...);
  }
}

}  // namespace zz
