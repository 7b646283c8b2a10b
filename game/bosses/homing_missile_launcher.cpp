/*
 * Waits shootTime, fires burstMax missiles burstTime apart, and repeats until patternMax bursts
 * are counted. CheckPhase then reports to the truck once and holds the launcher idle until
 * OnDisable clears the counters, so a new turn needs it switched off and on again. With the
 * defaults a turn lasts about 2 * (1 + 3 * 0.25) = 3.5 seconds.
 */
#include "game/bosses/homing_missile_launcher.h"

#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "game/bosses/darorov_food_truck.h"
#include "game/bosses/homing_missile.h"
#include "game/run/game_manager.h"

namespace zz {

void HomingMissileLauncher::Start() {
  if (!anim) anim = gameObject().GetComponent<Animator>();
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
}

bool HomingMissileLauncher::CheckPhase() {
  if (!phaseDone && patternCounter >= patternMax) {
    burstCounter = 0.0f;
    phaseDone = true;
    patternCounter = 0;
    // The launcher sits in the hatch, which sits on the truck.
    for (ObjectRef p = gameObject().parent(); p; p = p->parent())
      if (auto truck = p->GetComponent<DarorovFoodTruck>()) {
        truck->SetPhaseDone(3);
        break;
      }
  }
  return phaseDone;
}

void HomingMissileLauncher::Update() {
  // The game over is tested first, so no turn is reported as finished during one.
  if ((gameManager && gameManager->GetGameOver()) || CheckPhase()) return;
  float dt = time().deltaTime();
  if (!bursting) {
    shootCounter += dt;
    if (shootCounter >= shootTime) {
      burstAmount = 0;
      burstCounter = 0.0f;
      bursting = true;
      shootCounter = 0.0f;
    }
    return;
  }
  burstCounter += dt;
  if (burstCounter < burstTime) return;
  Shoot();
  burstCounter = 0.0f;
  if (++burstAmount >= burstMax) {
    bursting = false;
    ++patternCounter;
  }
}

void HomingMissileLauncher::Shoot() {
  if (anim) anim->Play("Missile Shoot", true);
  if (gameManager) gameManager->PlaySound(kShootSound, true);
  if (shotLocations.empty()) return;
  // One pick serves both smoke and missile, so they leave from the same point.
  Vec2 local = shotLocations[static_cast<size_t>(random().Range(0, static_cast<int>(shotLocations.size())))];
  ObjectRef space = gameObject().parent();
  // Without a parent the shot points count as world positions.
  auto toWorld = [&](Vec2 p) { return space ? space->TransformPoint(p) : p; };
  if (shotSmoke) world().Spawn(shotSmoke, toWorld(local), 0.0f);
  if (!basicMissile) return;
  ObjectRef m = world().Spawn(basicMissile, toWorld(local + missileOffset), random().Range(rotationMin, rotationMax));
  if (!m) return;
  // Must be set before the missile's first physics step: a missile with no boss goes off at once.
  if (auto missile = m->GetComponent<HomingMissile>()) missile->boss = object();
}

void HomingMissileLauncher::OnDisable() {
  phaseDone = false;
  bursting = false;
  burstCounter = shootCounter = 0.0f;
  burstAmount = 0;
  patternCounter = 0;
}

}  // namespace zz
