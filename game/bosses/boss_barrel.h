#pragma once
// A barrel a boss throws: held, it stays where its thrower puts it; let go, it rolls at the player with
// the ground. A kunai sets it off harmlessly, and so does its thrower's disappearance.
#include "engine/scene/component.h"

namespace zz {

class BossBarrel : public Component {
 public:
  bool bossBarrel = false;
  ObjectRef boss;
  float spinSpeed = 240.0f;  // degrees per second while rolling

  void SetBoss(ObjectRef newBoss);
  void SetInactive(bool inactive);
  void Explode();
  void SafeExplode();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(const Contact& contact) override;

 private:
  bool inactive_ = false;
};

}  // namespace zz
