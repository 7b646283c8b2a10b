#include "game/run/pause.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace zz {

void Pause::Awake() {
  restPositions_.clear();
  for (ObjectRef b : menuOptions) restPositions_.push_back(b ? b->localPosition() : Vec2{});
}

void Pause::OnEnable() {
  if (!pauseButton) return;
  Vec2 from = pauseButton->position();
  for (ObjectRef b : menuOptions)
    if (b) b->SetPosition(from);
}

void Pause::Update() {
  float step = buttonMoveSpeed * time().unscaledDeltaTime();
  for (size_t i = 0; i < menuOptions.size() && i < restPositions_.size(); ++i)
    if (ObjectRef b = menuOptions[i]) b->SetLocalPosition(MoveTowards(b->localPosition(), restPositions_[i], step));
}

}  // namespace zz
