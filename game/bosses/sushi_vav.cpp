/*
 * Repeats a cycle of wait, pick up, hold and throw, timed by counters in Update. Attack spawns the
 * barrel as a child; TossObject lets it go and counts the throw. Once enough are counted,
 * CheckPhase reports to the parent truck and stops the cycle. PhaseOver starts a timed exit that
 * ends in Leave, and OnDisable clears the state for the next turn.
 */
#include "game/bosses/sushi_vav.h"

#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/enemies/barrel.h"
#include "game/bosses/darorov_food_truck.h"
#include "game/run/game_manager.h"

namespace zz {

void SushiVav::Start() {
  if (!anim) anim = gameObject().GetComponent<Animator>();
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
}

void SushiVav::Play(const char* state) {
  if (anim) anim->Play(state, true);
}

// With patternMax at 3.0 the third throw ends the turn. phaseDone lets the report to the truck go
// out once and stays true until OnDisable.
bool SushiVav::CheckPhase() {
  if (!phaseDone && !tutorial && static_cast<float>(patternCounter) >= patternMax) {
    phaseDone = true;
    patternCounter = 0;
    if (ObjectRef p = gameObject().parent())
      if (auto truck = p->GetComponent<DarorovFoodTruck>()) truck->SetPhaseDone(1);
  }
  return phaseDone;
}

void SushiVav::Update() {
  if ((gameManager && gameManager->GetGameOver()) || CheckPhase()) return;
  float dt = time().deltaTime();
  if (transition) {
    transitionCounter += dt;
    if (transitionCounter >= transitionTime) Leave();
  } else if (attacked) {
    throwCounter += dt;
    // throwCounter stays past throwTime, so TossObject is called each frame until its anticipation
    // time is over.
    if (throwCounter >= throwTime) TossObject();
  } else {
    attackCounter += dt;
    if (attackCounter >= attackTime) {
      Attack();
      attacked = true;
      attackCounter = 0.0f;
    }
  }
}

void SushiVav::Attack() {
  Play("Hold");
  // Without a prefab the animation and the throw count still go on; only the barrel is absent.
  if (possibleProjectiles.size() < 2 || !possibleProjectiles[1]) return;
  heldObject = world().Spawn(possibleProjectiles[1], gameObject().position(), 0.0f, object());
  if (!heldObject) return;
  if (auto barrel = heldObject->GetComponent<Barrel>()) {
    barrel->SetBoss(object());
    barrel->SetInactive(true);
  }
  if (auto mine = gameObject().GetComponent<Sprite>())
    if (auto s = heldObject->GetComponent<Sprite>()) {
      s->sortingLayer = mine->sortingLayer;
      // One above his own order in the same layer, so the barrel is drawn in front of him.
      s->sortingOrder = mine->sortingOrder + 1;
    }
  heldObject->SetLocalScale({1.0f, 1.0f});
  heldObject->SetLocalPosition(heldOffset);
}

void SushiVav::TossObject() {
  Play("Down Throw");
  if (heldObject) heldObject->SetLocalPosition(throwDownOffset);
  anticipationCounter += time().deltaTime();
  if (anticipationCounter < anticipationTime) return;
  ++patternCounter;
  if (heldObject) {
    heldObject->SetParent({}, true);
    if (auto barrel = heldObject->GetComponent<Barrel>()) barrel->SetInactive(false);
    // Once this is empty, Leave and OnDisable can no longer reach the thrown barrel.
    heldObject = {};
  }
  attacked = false;
  anticipationCounter = 0.0f;
  throwCounter = 0.0f;
}

void SushiVav::PhaseOver() {
  Play("Enter");
  // Zero without an animator, so the exit then has no waiting time.
  transitionTime = anim ? anim->StateLength() : 0.0f;
  transition = true;
}

void SushiVav::Leave() {
  if (heldObject && heldObject->IsChildOf(object()))
    if (auto barrel = heldObject->GetComponent<Barrel>()) barrel->SafeExplode();
  heldObject = {};
}

void SushiVav::OnDisable() {
  attacked = false;
  phaseDone = false;
  patternCounter = 0;
  anticipationCounter = 0.0f;
  transitionCounter = 0.0f;
  transition = false;
  attackCounter = 0.0f;
  throwCounter = 0.0f;
  // A barrel still in his hands goes back into the truck with him.
  if (heldObject && heldObject->IsChildOf(object())) world().Destroy(heldObject);
  heldObject = {};
}

}  // namespace zz
