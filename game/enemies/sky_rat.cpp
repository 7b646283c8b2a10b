#include "game/enemies/sky_rat.h"

#include "engine/scene/world.h"

#include "game/effects/white_flash.h"
#include "game/enemies/bomb.h"
#include "game/run/run_ports.h"

namespace zz {

void SkyRat::Start() {
  links_ = RosterLinks::Find(world());
  hold_.Take(carryItem);
  Vec2 p = gameObject().position();
  tutorialTargetPos = {tutorialX, p.y};
  speed = links_.levelSpeed * speedModifier * (rightSide ? -1.0f : 1.0f);
  // Read once: one that starts during the ball keeps the slower pace after it.
  if (links_.playerInBall) speed *= 0.5f;
  if (!playSoundOnDrop) links_.PlaySound(soundEffectIndex);
}

void SkyRat::Update() {
  float dt = time().deltaTime();
  GameObject& o = gameObject();
  if (tutorial) {
    o.SetPosition(MoveTowards(o.position(), tutorialTargetPos, std::abs(speed) * dt));
    hold_.Follow(o);
    return;
  }
  o.Translate({(links_.RunOver() ? gameOverSpeed : speed) * dt, 0.0f});
  if (!Carrying()) return;
  hold_.Follow(o);
  float x = o.position().x;
  if (rightSide ? x <= dropX : x >= dropX) Drop();
}

void SkyRat::Drop() {
  if (tutorial || !Carrying()) return;
  if (playSoundOnDrop) links_.PlaySound(soundEffectIndex);
  if (auto flash = gameObject().GetComponent<WhiteFlash>()) flash->SelfFlashWhite();
  ObjectRef item = carryItem;
  carryItem = {};
  if (auto bomb = item->GetComponent<Bomb>()) bomb->Release(dropForce);
}

void SkyRat::SafeExplodeItem() {
  if (!Carrying()) return;
  if (auto bomb = carryItem->GetComponent<Bomb>()) {
    bomb->SafeExplode();
  } else {
    world().Destroy(carryItem);
  }
  carryItem = {};
}

void SkyRat::OnTriggerEnter(const Contact& contact) {
  if (!contact.other || !Carrying()) return;
  if (contact.other->CompareTag("Kunai")) {
    SafeExplodeItem();
  } else if (contact.other->CompareTag("Player")) {
    auto player = contact.other->GetComponent<RunPlayerControl>();
    if (player && player->InBallMode()) Drop();
  }
}

void SkyRat::OnTriggerExit(const Contact& contact) {
  // Off the play area with the bomb still on: it goes without a bang.
  if (!contact.other || !contact.other->CompareTag("Game Manager") || !Carrying()) return;
  world().Destroy(carryItem);
  carryItem = {};
}

void SkyRat::OnDestroy(RemoveReason reason) {
  // Killed or cleared while carrying: one harmless explosion. Never while the scene is torn down.
  if (reason == RemoveReason::Play) SafeExplodeItem();
}

}  // namespace zz
