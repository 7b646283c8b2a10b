/*
 * Glides from startPosition to endPosition on travelCounter and calls Shoot on a second timer,
 * shootCounter. Reaching the end or losing boss destroys the object.
 */
#include "game/bosses/bg_sub.h"

#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/bosses/bg_cannonball.h"
#include "game/run/game_manager.h"

namespace zz {

void BGSub::Start() {
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
  gameObject().SetPosition(startPosition);
}

void BGSub::Update() {
  if (!boss) {
    world().Destroy(object());
    return;
  }
  float t = Progress(travelCounter, travelTime);
  gameObject().SetPosition(Lerp(startPosition, endPosition, t));
  if (travelCounter >= travelTime) {
    world().Destroy(object());
    return;
  }
  travelCounter += time().deltaTime();
  // No shots after 75% of the pass: with the default 5 s pass and 1.6 s interval, shells leave
  // near 1.6 s and 3.2 s, and a third at 4.8 s would be past the 3.75 s limit.
  if (Progress(travelCounter, travelTime) > 0.75f) return;
  shootCounter += time().deltaTime();
  if (shootCounter >= shootTime) {
    shootCounter = 0.0f;
    Shoot();
  }
}

void BGSub::Shoot() {
  ++shots;
  if (gameManager) gameManager->PlaySound(kShootSound, true);
  Vec2 at = gameObject().position();
  auto own = gameObject().GetComponent<Sprite>();
  if (shotEffect)
    if (ObjectRef fx = world().Spawn(shotEffect, at, 0.0f)) {
      fx->SetLocalScale(gameObject().lossyScale());
      if (auto s = fx->GetComponent<Sprite>(); s && own) {
        s->sortingLayer = own->sortingLayer;
        s->sortingOrder = own->sortingOrder + 1;
      }
    }
  // The shell gets the same boss, so it ends too when that boss goes.
  if (cannonball)
    if (ObjectRef ball = world().Spawn(cannonball, at, 0.0f))
      if (auto b = ball->GetComponent<BGCannonball>()) b->boss = boss;
}

}  // namespace zz
