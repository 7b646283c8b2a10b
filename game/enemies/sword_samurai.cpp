/*
 * Runs one slash at a time as a timer over the slash clip. Slash() starts the clip and derives the
 * window from its length, then Update() switches the hit area on and off as the counter passes the
 * two limits.
 */
#include "game/enemies/sword_samurai.h"

#include "engine/scene/world.h"
#include "engine/anim/animator.h"

namespace zz {

void SwordSamurai::Start() {
  links_ = RosterLinks::Find(world());
  if (swordHit) swordHit->SetActive(false);
}

void SwordSamurai::Slash() {
  if (slashing) return;
  if (barb) links_.PlaySound(kWarCrySound);
  links_.PlaySound(kSlashSound, false, kSlashSoundDelay);
  slashing = true;
  slashCounter = 0.0f;
  swordOn_ = false;
  // The window is measured on the slash itself, whatever played before it.
  float length = 0.0f;
  if (auto anim = gameObject().GetComponent<Animator>()) {
    anim->Play(kSlashState, true);
    length = anim->ClipLength(kSlashState);
  }
  // A 1 s clip with the default shares is live from 0.3 s to 0.7 s. Without an Animator both
  // limits are 0, and the next Update() ends the slash before the sword is ever switched on.
  slashTime = length * endPercent;
  delaySlashTime = length * startPercent;
}

void SwordSamurai::Update() {
  if (!slashing) return;
  if (slashCounter >= slashTime) {
    if (swordHit) swordHit->SetActive(false);
    swordOn_ = false;
    slashed = true;
    slashing = false;
    slashCounter = 0.0f;
    return;
  }
  if (slashCounter >= delaySlashTime && !swordOn_) {
    swordOn_ = true;
    if (swordHit) swordHit->SetActive(true);
  }
  slashCounter += time().deltaTime();
}

}  // namespace zz
