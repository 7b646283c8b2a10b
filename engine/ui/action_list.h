#pragma once
// A replaceable list of actions, such as a button's click actions.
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
    listeners_.push_back({++lastId_, std::move(action)});
    return lastId_;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  // Calls the actions in the order they were added. Actions may change the list; the change applies
  // from the next call.
  void Invoke(Args... args) const {
    std::vector<Entry> now = listeners_;
    for (const Entry& e : now)
      if (e.action) e.action(args...);
  }

 private:
  struct Entry {
    int id;
    Action action;
  };
  std::vector<Entry> listeners_;
  int lastId_ = 0;
};

using ActionList = ActionListOf<>;

}  // namespace zz
