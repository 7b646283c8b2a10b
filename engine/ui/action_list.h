#pragma once
// A replaceable list of actions, such as a button's click actions.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace zz {

template <class... Args>
class ActionListOf {
 public:
  using Action = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Action action) {
    listeners_.push_back({++lastId_, 0, std::move(action)});
    return lastId_;
  }
  void RemoveListener(int id) {
    if (invoking_ == 0) {
      std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
      return;
    }
    for (Entry& e : listeners_)
      if (e.id == id && e.removedAt == 0) e.removedAt = ++clock_;
  }
  void RemoveAllListeners() {
    if (invoking_ == 0) {
      listeners_.clear();
      return;
    }
    const uint64_t now = ++clock_;
    for (Entry& e : listeners_)
      if (e.removedAt == 0) e.removedAt = now;
  }
  size_t listenerCount() const {
    size_t n = 0;
    for (const Entry& e : listeners_) n += e.removedAt == 0;
    return n;
  }

  // Calls the actions in the order they were added. Actions may change the list; the change applies
  // from the next call. A call made from inside an action skips the actions still running.
  void Invoke(Args... args) {
    // Without copying the list (a click would allocate): entries stay where they are while any call
    // runs, removals are marked and carried out when the outermost call ends, and the running action
    // is held on the stack, so an action that adds listeners (moving the list) or removes itself is
    // never destroyed or moved while it runs.
    struct Depth {
      ActionListOf& list;
      explicit Depth(ActionListOf& l) : list(l) { ++list.invoking_; }
      ~Depth() {
        if (--list.invoking_ == 0) std::erase_if(list.listeners_, [](const Entry& e) { return e.removedAt != 0; });
      }
    } depth(*this);
    const uint64_t began = ++clock_;
    const size_t count = listeners_.size();  // what is added from now on waits for the next call
    for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
      Entry& e = listeners_[i];
      if (!e.action || (e.removedAt != 0 && e.removedAt < began)) continue;
      Action running = std::move(e.action);
      // Put back even when the action throws, unless it was removed meanwhile.
      struct PutBack {
        ActionListOf& list;
        size_t index;
        int id;
        Action& running;
        ~PutBack() {
          if (index < list.listeners_.size() && list.listeners_[index].id == id && list.listeners_[index].removedAt == 0)
            list.listeners_[index].action = std::move(running);
        }
      } putBack{*this, i, e.id, running};
      running(args...);
    }
  }

 private:
  struct Entry {
    int id;
    uint64_t removedAt;  // 0: listed; else when it was removed during a call
    Action action;
  };
  std::vector<Entry> listeners_;
  int lastId_ = 0;
  int invoking_ = 0;
  uint64_t clock_ = 0;
};

using ActionList = ActionListOf<>;

}  // namespace zz
