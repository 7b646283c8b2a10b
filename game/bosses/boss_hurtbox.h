#pragma once
// An extra hit area of a boss (Dode's grill, a knight): hits pass to the boss's hit points, and the
// area has its own short invulnerability after every hit, kunai included.
#include "engine/scene/component.h"

namespace zz {

class BossHealth;
class WhiteFlash;

class BossHurtbox : public Component {
 public:
  bool selfFlash = false;
  ObjectRef boss;  // carries BossHealth; the parent when empty
  float vulnerableCounter = 0.0f;
  float vulnerableTime = 0.5f;
  ObjectRef player;
  ObjectRef otherFlash;
  Ref<WhiteFlash> whiteFlash;

  void TakeDamage(int damage);

  void Start() override;
  void Update() override;
  void OnTriggerEnter(const Contact& contact) override;

 private:
  Ref<BossHealth> Health() const;
};

}  // namespace zz
