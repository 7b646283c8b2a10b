#pragma once
// What the king asks of each of his knights: one attack at a time, skipped while one still runs.
#include "engine/anim/animator.h"
#include "engine/scene/component.h"

namespace zz {

class OptionsControl;

class KnightAttack : public Component {
 public:
  Ref<Animator> anim;
  float anticipationTime = 0.6f;
  Ref<OptionsControl> options;

  // Starts the attack unless one is still running.
  void StartAttack();
  bool Attacking() const { return IsSequenceRunning(attack_); }
  void StopAttack();

  void Start() override;

 protected:
  virtual Sequence Attack() = 0;
  void Play(const char* state);
  float StateLength() const { return anim ? anim->StateLength() : 0.0f; }
  void Sound(int slot);

 private:
  SequenceId attack_{};
};

}  // namespace zz
