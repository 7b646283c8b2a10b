/*
 * Update steps through three timers, rise, aim and wind-up, and advances one of them per frame.
 * When the last one fills, Attack sends an arrow along the direction that Aim stored last, and all
 * three start over. CheckPhase runs ahead of the timers and, once enough arrows are shot, holds
 * him idle until ResetStatus, which also runs whenever he is disabled.
 */
#include "game/bosses/darorov_archer.h"

#include <cmath>

#include "engine/physics/collider2d.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/bosses/arrow.h"
#include "game/bosses/darorov_food_truck.h"
#include "game/run/game_manager.h"

namespace zz {

void DarorovArcher::Start() {
  if (!anim) anim = gameObject().GetComponent<Animator>();
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
  riseTime = anim ? anim->StateLength() : 0.0f;
  // His picture points right, drawn upside down and turned about: upright, facing the player.
  gameObject().SetLocalRotation(180.0f);
}

void DarorovArcher::Play(const char* state) {
  if (anim) anim->Play(state);
}

// With patternMax at 3, the third shot brings the counter to 3 and the next frame's check ends the
// turn. phaseDone then stays set, so the truck is told once per turn.
bool DarorovArcher::CheckPhase() {
  if (!phaseDone && static_cast<float>(patternCounter) >= patternMax) {
    // Upright again for his exit.
    gameObject().SetLocalRotation(180.0f);
    phaseDone = true;
    patternCounter = 0;
    if (ObjectRef p = gameObject().parent())
      if (auto truck = p->GetComponent<DarorovFoodTruck>()) truck->SetPhaseDone(2);
  }
  return phaseDone;
}

void DarorovArcher::Update() {
  if ((gameManager && gameManager->GetGameOver()) || CheckPhase()) return;
  float dt = time().deltaTime();
  if (riseCounter < riseTime) {
    riseCounter += dt;
    return;
  }
  if (aimCounter < aimTime) {
    // The truck switches his colliders off when the player revives; his own comes back here, once
    // he has risen.
    if (auto c = gameObject().GetComponent<Collider2D>()) c->SetEnabled(true);
    aimCounter += dt;
    Play("Archer Draw");
    Aim();
    if (gameManager) gameManager->PlaySound(kAimSound);
    return;
  }
  windUpCounter += dt;
  if (windUpCounter >= windUpTime) {
    Attack();
    riseCounter = aimCounter = windUpCounter = 0.0f;
  }
}

void DarorovArcher::Aim() {
  Vec2 d = targetPos - gameObject().position();
  float len = d.Length();
  // A target exactly on his own position has no direction, so he shoots left instead of dividing
  // by zero.
  direction = len > 0.0f ? d / len : Vec2{-1.0f, 0.0f};
  gameObject().SetRotation(std::atan2(direction.y, direction.x) * kRadToDeg);
}

void DarorovArcher::Attack() {
  if (gameManager) gameManager->PlaySound(kShootSound, true);
  // Counted before the prefab is checked, so the turn ends even without an arrow to spawn.
  ++patternCounter;
  if (anim) anim->Play("Archer Shoot", true);
  if (!arrow) return;
  if (ObjectRef a = world().Spawn(arrow, gameObject().position(), 0.0f)) {
    if (auto shot = a->GetComponent<Arrow>()) {
      shot->boss = object();
      shot->direction = direction;
    }
  }
}

void DarorovArcher::ResetStatus() {
  riseCounter = aimCounter = windUpCounter = 0.0f;
  patternCounter = 0;
  phaseDone = false;
}

void DarorovArcher::OnDisable() { ResetStatus(); }

}  // namespace zz
