/*
 * Sends the menu's buttons from the pause button to their resting places. Awake records those
 * places and sizes, OnEnable stacks the buttons and measures each one's way, and Update moves and
 * scales them. The lists share one index per button, so SetMenuOptions has to come before Awake,
 * and Awake before the first OnEnable moves anything.
 */
#include "game/run/pause.h"

#include <algorithm>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace zz {

void Pause::SetMenuOptions(std::vector<ObjectRef> options) {
  menuOptions_ = std::move(options);
  restPositions_.reserve(menuOptions_.size());
  restScales_.reserve(menuOptions_.size());
  startDistances_.reserve(menuOptions_.size());
}

void Pause::Awake() {
  restPositions_.clear();
  restScales_.clear();
  for (ObjectRef b : menuOptions_) {
    // A null button still gets an entry, which keeps the indices of the lists aligned.
    restPositions_.push_back(b ? b->localPosition() : Vec2{});
    restScales_.push_back(b ? b->localScale() : Vec2{1.0f, 1.0f});
  }
}

void Pause::OnEnable() {
  startDistances_.assign(menuOptions_.size(), 0.0f);
  if (!pauseButton) return;
  Vec2 from = pauseButton->position();
  for (size_t i = 0; i < menuOptions_.size(); ++i) {
    ObjectRef b = menuOptions_[i];
    if (!b) continue;
    // The stack is placed by world position, but the way is measured in local units, like the
    // resting places.
    b->SetPosition(from);
    if (i < restPositions_.size()) startDistances_[i] = (b->localPosition() - restPositions_[i]).Length();
    Grow(i);
  }
}

// A button grows with the way it has come, so the stack at the pause button shows as a point rather
// than as three labels printed over each other.
void Pause::Grow(size_t i) {
  ObjectRef b = menuOptions_[i];
  if (!b || i >= restScales_.size() || i >= startDistances_.size()) return;
  float share = 1.0f;
  // A zero distance would divide by zero, so such a button shows at full size. With 300 units to
  // go at the start and 75 left, the share is 0.75.
  if (startDistances_[i] > 0.0f)
    share = 1.0f - std::clamp((b->localPosition() - restPositions_[i]).Length() / startDistances_[i], 0.0f, 1.0f);
  b->SetLocalScale(restScales_[i] * share);
}

void Pause::Update() {
  // At 2400 units per second, a frame of 1/60 second moves a button 40 units.
  float step = buttonMoveSpeed * time().unscaledDeltaTime();
  for (size_t i = 0; i < menuOptions_.size() && i < restPositions_.size(); ++i) {
    ObjectRef b = menuOptions_[i];
    if (!b) continue;
    b->SetLocalPosition(MoveTowards(b->localPosition(), restPositions_[i], step));
    Grow(i);
  }
}

}  // namespace zz
