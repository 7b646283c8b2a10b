/*
 * Runs a boss as nested state machines: Update picks the pattern, and the pattern moves its own
 * stage on by at most one step a frame. MoveTo and DoNothing do one frame's share and answer true
 * when finished, which is what ends a stage. A pattern sets its stage back to 0 before
 * IncrementPattern, so it starts afresh next time round. The entry move and a game over come
 * before the patterns and hold them still.
 */
#include "game/bosses/submarine.h"

#include "engine/anim/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/bosses/bg_sub.h"
#include "game/bosses/mine.h"
#include "game/bosses/propeller.h"
#include "game/effects/hover.h"
#include "game/run/game_manager.h"

namespace zz {

void Submarine::Start() {
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
  if (!player) player = world().FindWithTag("Player");
  if (!hover) hover = gameObject().GetComponent<Hover>();
  SetHover(false);
  ogPosition = gameObject().position();
  AppearPosition(rightMostPosition);
}

// Compares the computed point, not a position read back, so arrival is exact. At speed 4 and a
// frame of 0.02 s one step is 0.08 units.
bool Submarine::MoveTo(Vec2 target, float speed) {
  Vec2 p = MoveTowards(gameObject().position(), target, speed * time().deltaTime());
  gameObject().SetPosition(p);
  return p == target;
}

bool Submarine::DoNothing(float seconds) { return wait.DoNothing(seconds, time().deltaTime()); }

// Acts only on a change, so PatternOne can call it every frame without enabling the component
// again.
void Submarine::SetHover(bool on) {
  if (hover && hover->enabled() != on) hover->SetEnabled(on);
}

void Submarine::PlayHatch(const char* state) {
  if (hatch)
    if (auto a = hatch->GetComponent<Animator>()) a->Play(state, true);
}

void Submarine::Onscreen(bool isOnScreen) {
  // Its own hit area too: off screen it can be neither hit nor touched.
  if (auto c = gameObject().GetComponent<Collider2D>()) c->SetEnabled(isOnScreen);
  for (ObjectRef child : gameObject().children())
    if (child)
      for (auto c : child->GetComponents<Collider2D>()) c->SetEnabled(isOnScreen);
}

void Submarine::Update() {
  // True at first and again after PlayerRevive: the submarine sails in before a pattern or a game
  // over is looked at.
  if (onSpawn) {
    if (MoveTo(rightMinePosition, moveSpeed)) onSpawn = false;
    return;
  }
  if (gameManager && gameManager->GetGameOver()) {
    SetHover(false);
    // Retreats at double speed while the stages stay where they are; PlayerRevive sets them back
    // to 0.
    MoveTo(rightMostPosition, 2.0f * moveSpeed);
    return;
  }
  switch (currentPattern) {
    case 0: PatternOne(); break;
    case 1: PatternTwo(); break;
    default: PatternThree(); break;
  }
}

void Submarine::PatternOne() {
  int& step = patternOneStage;
  switch (step) {
    case 0:
      AppearPosition(rightMinePosition);
      if (hatch) hatch->SetActive(true);
      PlayHatch("Hatch");
      step = 1;
      break;
    case 1:
      SetHover(true);
      mineCounter += time().deltaTime();
      // The counter restarts with each mine, so a mineTime of 0.8 drops them at about 0.8, 1.6 and
      // 2.4 s: three in the 3 s stage.
      if (mineCounter >= mineTime) {
        mineCounter = 0.0f;
        DropMine();
      }
      if (DoNothing(3.0f)) {
        SetHover(false);
        if (hatch) hatch->SetActive(false);
        // Leftover time is dropped so that the next round waits a full mineTime before its first
        // mine.
        mineCounter = 0.0f;
        step = 2;
      }
      break;
    case 2:
      if (MoveTo(rightMinePosition, moveSpeed)) step = 3;
      break;
    case 3:
      if (DoNothing(0.25f)) step = 4;
      break;
    default:
      step = 0;
      IncrementPattern();
      break;
  }
}

void Submarine::DropMine() {
  PlayHatch("Open");
  if (gameManager) gameManager->PlaySound(kMineSound, true);
  Vec2 p = gameObject().position();
  Vec2 at{p.x, p.y + mineYOffset};
  if (mine)
    if (ObjectRef m = world().Spawn(mine, at, 0.0f))
      if (auto mc = m->GetComponent<Mine>()) mc->boss = object();
  if (mineBubbles) world().Spawn(mineBubbles, at + Vec2{0.0f, 1.0f}, -180.0f);
}

void Submarine::PatternTwo() {
  int& step = patternTwoStage;
  switch (step) {
    case 0:
      AppearPosition(rightMinePosition);
      step = 1;
      break;
    case 1:
      if (DoNothing(0.25f)) step = 2;
      break;
    case 2:
      if (MoveTo(rightMostPosition, moveSpeed)) {
        Onscreen(false);
        PlayHatch("Hatch Idle");
        if (hatch) hatch->SetActive(false);
        if (bgSub)
          if (ObjectRef b = world().Spawn(bgSub, bgSub.pose.position, 0.0f))
            if (auto s = b->GetComponent<BGSub>()) {
              s->boss = object();
              // The same bgTravelTime is waited out in stage 3, 5 s by default, so this one field
              // changes both together.
              s->SetTravelTime(bgTravelTime);
              if (grey) s->shootTime = bgShootTime;
            }
        step = 3;
      }
      break;
    case 3:
      if (DoNothing(bgTravelTime)) step = 4;
      break;
    case 4:
      // The jump across comes before the colliders return, so they are never live at the old place
      // on the right.
      AppearPosition(leftMostPosition);
      Onscreen(true);
      step = 5;
      break;
    case 5:
      if (MoveTo(leftIdlePosition, moveSpeed)) step = 6;
      break;
    default:
      // This stage repeats until the charge arrives; only in that frame are the stage reset and
      // the next pattern chosen.
      if (MoveTo(rightCutterPosition, 2.0f * moveSpeed)) {
        step = 0;
        IncrementPattern();
      }
      break;
  }
}

void Submarine::PatternThree() {
  int& step = patternThreeStage;
  switch (step) {
    case 0:
      SetHover(true);
      if (propeller) propeller->Attack();
      step = 1;
      break;
    case 1:
      if (DoNothing(3.0f)) {
        if (propeller) propeller->Reset();
        SetHover(false);
        step = 2;
      }
      break;
    case 2:
      if (MoveTo(rightMinePosition, 2.0f * moveSpeed)) step = 3;
      break;
    default:
      step = 0;
      IncrementPattern();
      break;
  }
}

// Undoes whatever a pattern was in the middle of: the shared wait is cleared so no half-run pause
// carries over, and the colliders come back in case PatternTwo had them off. The hatch can be left
// alone because PatternOne's first stage activates it.
void Submarine::PlayerRevive() {
  currentPattern = 0;
  patternOneStage = patternTwoStage = patternThreeStage = 0;
  revived = true;
  onSpawn = true;
  SetHover(false);
  AppearPosition(rightMostPosition);
  wait.Reset();
  mineCounter = 0.0f;
  Onscreen(true);
  if (propeller) propeller->Reset();
}

}  // namespace zz
