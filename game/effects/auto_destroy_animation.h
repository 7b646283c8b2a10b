#pragma once
// A one-shot animated effect: removes (or hides) itself or its parent when the animation is over,
// fades its colour meanwhile and can spawn a follow-up effect shortly before the end.
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/prefab.h"

namespace zz {

class AutoDestroyAnimation : public Component {
 public:
  Vec2 effectOffset;
  bool disable = false;  // hide the target at once instead of removing it later
  bool muteColor = false;
  Prefab delayedEffect;
  float effectWaitCounter = 0.0f;
  bool effectSpawned = false;
  float delay = 0.0f;
  Color startColor;
  Color endColor;
  bool diffColor = false;  // children keep their own colours
  float colorCounter = 0.0f;
  float colorTime = 0.0f;
  bool parentDestroy = false;

  void Start() override;
  void Update() override;

 private:
  float StateLength() const;
};

}  // namespace zz
