#pragma once
// The timer bar of a power-up: it sits in the first slot, or in the back-up slot below it when the
// other power-up's bar already shows, and counts the power-up's time down.
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace zz {

struct PowerUpMeter {
  ObjectRef meter;
  Ref<Slider> slider;
  Vec2 firstSlot;
  Vec2 backUpSlot;

  bool Showing() const { return meter && meter->activeSelf(); }
  void Show(float duration, bool backUp);
  void Hide();
  void SetLeft(float seconds);
  // Counts `counter` down by dt and shows it; true (with the bar hidden) once it has run out.
  bool RunDown(float& counter, float dt);
  void MoveToFirstSlot();
  // Which slot it is in now; true for the back-up slot.
  bool InBackUpSlot() const;
};

}  // namespace zz
