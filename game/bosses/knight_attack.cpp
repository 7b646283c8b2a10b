/*
 * Holds the one attack sequence of a knight: StartAttack stores its id, and Attacking and
 * StopAttack work on that id, while the derived class supplies the steps.
 */
#include "game/bosses/knight_attack.h"

#include "engine/scene/world.h"
#include "game/run/run_ports.h"

namespace zz {

void KnightAttack::Start() {
  if (!anim) anim = gameObject().GetComponent<Animator>();
  if (!options) options = world().FindComponentWithTag<OptionsControl>("Options Manager");
}

void KnightAttack::StartAttack() {
  if (Attacking()) return;
  // The king can call this right after enabling the knight, before Start has run; with no
  // animator, Play would do nothing and StateLength would give 0.
  if (!anim) anim = gameObject().GetComponent<Animator>();
  attack_ = StartSequence(Attack());
}

void KnightAttack::StopAttack() { StopSequence(attack_); }

void KnightAttack::Play(const char* state) {
  if (anim) anim->Play(state, true);
}

void KnightAttack::Sound(int slot) {
  if (options) options->PlaySound(slot, true, 0.0f);
}

}  // namespace zz
