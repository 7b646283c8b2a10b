/*
 * Runs a thrown barrel that is either held or rolling, with SetInactive switching both MoveWithBG
 * and the spin. A kunai hit or the loss of its boss ends it through SafeExplode.
 */
#include "game/bosses/boss_barrel.h"

#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/enemies/explode.h"
#include "game/player/kunai.h"
#include "game/world/move_with_bg.h"

namespace zz {

void BossBarrel::SetBoss(ObjectRef newBoss) {
  bossBarrel = true;
  boss = newBoss;
}

void BossBarrel::SetInactive(bool inactive) {
  inactive_ = inactive;
  if (auto move = gameObject().GetComponent<MoveWithBG>()) {
    move->SetEnabled(!inactive);
    if (!inactive) move->CheckGround();
  }
}

void BossBarrel::Start() {
  // Applies the stored state again, so a SetInactive call made before Start still counts.
  if (auto move = gameObject().GetComponent<MoveWithBG>()) move->SetEnabled(!inactive_);
}

void BossBarrel::Update() {
  // The bossBarrel test keeps a barrel that was never given a boss from going off on its first
  // update.
  if (bossBarrel && !boss) {
    SafeExplode();
    return;
  }
  if (!inactive_) gameObject().SetLocalRotation(gameObject().localRotation() + spinSpeed * time().deltaTime());
}

void BossBarrel::Explode() {
  if (auto e = gameObject().GetComponent<zz::Explode>()) e->Boom();
}

void BossBarrel::SafeExplode() {
  if (auto e = gameObject().GetComponent<zz::Explode>())
    e->SafeBoom();
  else
    world().Destroy(object());
}

void BossBarrel::OnTriggerEnter(const Contact& contact) {
  if (!contact.other || !contact.other->CompareTag("Kunai")) return;
  if (auto kunai = contact.other->GetComponent<Kunai>()) {
    // A kunai already spent on another target must not set off the barrel too.
    if (kunai->GetRemoved()) return;
    kunai->HitSomething();
  }
  SafeExplode();
}

}  // namespace zz
