/*
 * Turns trigger contacts by kunai, or by a player in ball mode, into one point of damage on the
 * boss's BossHealth. OnTriggerEnter filters the contact, TakeDamage flashes, forwards the damage
 * and starts the countdown, and Update runs that countdown to zero, when the next contact counts
 * again.
 */
#include "game/bosses/boss_hurtbox.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/bosses/boss_health.h"
#include "game/effects/white_flash.h"
#include "game/player/kunai.h"
#include "game/run/run_ports.h"

namespace zz {

void BossHurtbox::Start() {
  if (!boss) boss = gameObject().parent();
  if (!player) player = world().FindWithTag("Player");
  if (!whiteFlash) whiteFlash = gameObject().GetComponent<WhiteFlash>();
}

Ref<BossHealth> BossHurtbox::Health() const { return boss ? boss->GetComponent<BossHealth>() : Ref<BossHealth>{}; }

void BossHurtbox::Update() { vulnerableCounter = std::max(0.0f, vulnerableCounter - time().deltaTime()); }

void BossHurtbox::OnTriggerEnter(const Contact& contact) {
  // A kunai that arrives during the countdown is left alone: it is not told that it hit something.
  if (!contact.other || vulnerableCounter > 0.0f) return;
  GameObject& other = *contact.other;
  if (other.CompareTag("Kunai")) {
    auto kunai = other.GetComponent<Kunai>();
    if (kunai && kunai->GetRemoved()) return;
    if (kunai) kunai->HitSomething();
  } else if (other.CompareTag("Player")) {
    auto p = other.GetComponent<RunPlayerControl>();
    if (!p || !p->InBallMode()) return;
    if (boss)
      if (auto flash = boss->GetComponent<WhiteFlash>()) flash->AllFlashWhite();
    p->DoughjutsuHit();
  } else {
    return;
  }
  TakeDamage(1);
}

// The countdown is not checked here, so a direct call gets through while it runs and starts it
// afresh.
void BossHurtbox::TakeDamage(int damage) {
  if (whiteFlash) {
    if (selfFlash)
      whiteFlash->SelfFlashWhite();
    else
      whiteFlash->AllFlashWhite();
  }
  if (otherFlash)
    if (auto flash = otherFlash->GetComponent<WhiteFlash>()) flash->AllFlashWhite();
  if (auto health = Health()) health->TakeDamage(damage);
  vulnerableCounter = vulnerableTime;
}

}  // namespace zz
