/*
 * A state machine drives the truck in with Phase0, then passes the turn round from Phase1 to
 * Phase2 to Phase3 and back to Phase1. Each crew phase steps through its own phaseStages entry:
 * pause, change who is shown, wait for the crew's SetPhaseDone, pause, hand over. The phases share
 * one wait timer, so a wait has to finish, or be reset as PlayerRevive does, before another
 * begins.
 */
#include "game/bosses/darorov_food_truck.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/bosses/open_missile.h"
#include "game/enemies/enemy_manager.h"
#include "game/run/game_manager.h"

namespace zz {

void DarorovFoodTruck::Awake() {
  ogPos = gameObject().position();
  crewColliders_.reserve(16);
}

void DarorovFoodTruck::Start() {
  if (!enemyManager) enemyManager = world().FindComponentWithTag<EnemyManager>("Enemy Manager");
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
  phaseStages.fill(0);
  phaseDone.fill(false);
  CrewCollider(bigVav, true);
  Show(archer, false);
  Show(missile, false);
}

// Numbers out of range are ignored. The flag stays up until the phase reaches its waiting step, so
// a report that comes early is not lost.
void DarorovFoodTruck::SetPhaseDone(int phase) {
  if (phase >= 0 && phase < kPhases) phaseDone[static_cast<size_t>(phase)] = true;
}

bool DarorovFoodTruck::Wait(float seconds) { return wait.DoNothing(seconds, time().deltaTime()); }

// Returns true on the frame of arrival, which relies on MoveTowards ending exactly on the target.
// At speed 4 a frame of 0.02 s covers 0.08 units.
bool DarorovFoodTruck::DriveTo(Vec2 target, float speed) {
  Vec2 p = MoveTowards(gameObject().position(), target, speed * time().deltaTime());
  gameObject().SetPosition(p);
  return p == target;
}

void DarorovFoodTruck::Show(ObjectRef o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}

void DarorovFoodTruck::Play(ObjectRef o, const char* state) {
  if (o)
    if (auto a = o->GetComponent<Animator>()) a->Play(state, true);
}

void DarorovFoodTruck::CrewCollider(ObjectRef crew, bool on) {
  if (!crew) return;
  crew->GetComponentsInChildren<Collider2D>(crewColliders_);
  for (const auto& c : crewColliders_) c->SetEnabled(on);
}

void DarorovFoodTruck::CloseHatchIfShowing() {
  if (missile && missile->activeSelf())
    if (auto hatch = missile->GetComponent<OpenMissile>()) hatch->MissileClose();
}

void DarorovFoodTruck::Update() {
  if (gameManager && gameManager->GetGameOver()) {
    // The phases stand still while he drives off at three times moveSpeed, 12 by default;
    // PlayerRevive clears the half-finished steps.
    DriveTo(gameOverPos, 3.0f * moveSpeed);
    return;
  }
  switch (currentPhase) {
    case 0: Phase0(); break;
    case 2: Phase2(); break;
    case 3: Phase3(); break;
    default: Phase1(); break;
  }
  // On the frame when Phase0 ends this already runs, but startTime is that same moment, so the
  // rocking begins at targetPos without a jump.
  if (currentPhase > 0) Rock();
}

void DarorovFoodTruck::Rock() {
  // One second forth, one second back.
  float t = static_cast<float>(std::fmod(time().time() - startTime, 2.0));
  // A triangle wave: 0.5 s gives 0.5, 1 s gives 1 and 1.5 s gives 0.5 again, so x moves between
  // targetPos.x and one unit to its right.
  float p = t <= 1.0f ? t : 2.0f - t;
  Vec2 at = gameObject().position();
  gameObject().SetPosition({Lerp(targetPos.x, targetPos.x + 1.0f, p), at.y});
}

void DarorovFoodTruck::Phase0() {
  int& step = phaseStages[0];
  if (step == 0) {
    if (DriveTo(targetPos, moveSpeed)) step = 1;
  } else if (step == 1) {
    step = 2;
  } else if (Wait(1.0f)) {
    startTime = time().time();
    resetting = false;
    // The enemy manager is made ready only when the truck stands in place.
    if (enemyManager) enemyManager->SetReady(true);
    step = 0;
    currentPhase = 1;
  }
}

void DarorovFoodTruck::Phase1() {
  int& step = phaseStages[1];
  if (step == 0) {
    if (Wait(0.5f)) step = 1;
  } else if (step == 1) {
    CloseHatchIfShowing();
    Show(bigVav, true);
    Show(top, true);
    Show(archer, false);
    Show(missile, false);
    Play(bigVav, "Exit");
    Play(door, "Door Open");
    if (gameManager) gameManager->PlaySound(kDoorSound);
    CrewCollider(bigVav, true);
    step = 2;
  } else if (step == 2) {
    if (phaseDone[1]) {
      // Lowered as it is used, or the next round would skip its wait for the crew.
      phaseDone[1] = false;
      step = 3;
    }
  } else if (Wait(1.0f)) {
    // He stays shown through the half-second pause that opens Phase2, which leaves time for this
    // animation before he is hidden.
    Play(bigVav, "Enter");
    Play(door, "Food Truck Door Close");
    step = 0;
    currentPhase = 2;
  }
}

void DarorovFoodTruck::Phase2() {
  int& step = phaseStages[2];
  if (step == 0) {
    if (Wait(0.5f)) step = 1;
  } else if (step == 1) {
    CloseHatchIfShowing();
    Show(bigVav, false);
    Show(missile, false);
    Show(archer, true);
    Show(top, true);
    step = 2;
  } else if (step == 2) {
    if (phaseDone[2]) {
      phaseDone[2] = false;
      step = 3;
    }
  } else if (Wait(0.25f)) {
    Play(archer, "Archer Exit");
    step = 0;
    currentPhase = 3;
  }
}

void DarorovFoodTruck::Phase3() {
  int& step = phaseStages[3];
  if (step == 0) {
    if (Wait(0.5f)) step = 1;
  } else if (step == 1) {
    Show(bigVav, false);
    // Deactivating the archer runs his OnDisable, which clears his arrow count and phaseDone for
    // his next turn.
    Show(archer, false);
    Show(top, false);
    Show(missile, true);  // its opening starts the launcher
    step = 2;
  } else if (step == 2) {
    if (phaseDone[3]) {
      phaseDone[3] = false;
      step = 3;
    }
  } else if (Wait(1.0f)) {
    step = 0;
    currentPhase = 1;
  }
}

// Puts the fight back before Phase0, so the truck drives in again from the position saved in
// Awake. The colliders switched off here return later: bigVav's in Phase1, the archer's own when
// he aims.
void DarorovFoodTruck::PlayerRevive() {
  gameObject().SetPosition(ogPos);
  phaseDone.fill(false);
  phaseStages.fill(0);
  // The shared timer may hold part of an interrupted pause, which would shorten the first wait of
  // the new run.
  wait.Reset();
  Play(bigVav, "Enter");
  Play(door, "Food Truck Door Close");
  CrewCollider(bigVav, false);
  CrewCollider(archer, false);
  Play(archer, "Archer Exit");
  if (missile)
    if (auto hatch = missile->GetComponent<OpenMissile>()) hatch->MissileClose();
  Show(bigVav, false);
  Show(archer, false);
  Show(missile, false);
  Show(top, true);
  resetting = true;
  currentPhase = 0;
}

}  // namespace zz
