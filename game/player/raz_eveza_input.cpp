// The player's input step: touches, the keyboard and mouse, aiming and throwing kunai.
#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_event_system.h"
#include "game/run/game_manager.h"
#include "game/player/kunai.h"
#include "game/player/outfit_manager.h"
#include "game/player/raz_eveza.h"
#include "game/player/touch_pad.h"
#include "game/run/transition.h"

namespace zz {

// Turns touches, or the keyboard and mouse, into jumps, aims and throws. CheckPress runs the throw
// cooldown and decides whether input counts, then hands over to DetectTouch or PCControls. On a
// touch screen the left half jumps and the right half aims: a press opens the pad, a drag turns
// the arrows, and the release goes to Attack, or to DoughjutsuAttack as the ball. throwing and
// padOpen_ carry the aim from frame to frame, and CheckThrow holds him in the air while throwing
// is set.
void RazEveza::CheckPress() {
  float dt = time().deltaTime();
  // The cooldown runs even while input is blocked, so a throw can be ready as soon as touches
  // count again.
  if (attackCounter < attackTime) attackCounter += dt;
  // A press on a button is that button's alone: it blocks touches for a moment.
  if (UiPressedThisFrame(world())) UIPressed = true;
  bool doorOpen = !screenDoor || screenDoor->opened;
  // Once the level is cleared or lost, taps belong to the end screen.
  bool runOver = clear || (gameManager && (gameManager->GetLevelComplete() || gameManager->GetGameOver()));
  if (!UIPressed && active && doorOpen && !runOver) {
    if (pcControls)
      PCControls();
    else
      DetectTouch();
    return;
  }
  if (UIPressed) {
    // Reached only while input is not handled. Once UICounter passes UITime the block is lifted,
    // and touches count again from the next frame.
    UICounter += dt;
    if (UICounter > UITime) {
      UIPressed = false;
      UICounter = 0.0f;
    }
  }
}

void RazEveza::DetectTouch() {
  if (Paused()) return;
  const Input& in = input();
  float half = world().screen().width * 0.5f;
  for (const Touch& t : in.touches()) {
    touchPosition = t.position;
    // As the ball he cannot jump, so a touch on either half of the screen aims.
    if (t.position.x <= half && !doughjutsuMode) {
      // With a second finger down the aim belongs to the other touch, so this one is treated as a
      // jump and the aim goes on.
      if (throwing && in.touchCount() == 1) {
        // The aiming finger slid over to the jump side: the throw goes off where it is.
        throwing = false;
        StopSlowMo();
        touchEnd = touchPosition;
        Vec2 dir = (touchEnd - touchStart).Normalized();
        // A short drag throws nothing here, unlike a release on the aiming side, which falls back
        // to a default direction.
        if (DragLongEnough()) {
          ShowAim(true, dir);
          Attack(dir);
        }
        FinishPad();
      } else if (t.phase == TouchPhase::Began) {
        Jump(jumpForce, touchPosition, false);
      }
      continue;
    }
    switch (t.phase) {
      case TouchPhase::Began:
        throwing = true;
        CreateTouchPad(touchPosition);
        touchStart = touchPosition;
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        // The ball starting or a pause can close the pad while the finger is still down. That
        // finger must not go on aiming, and its release below must not throw.
        if (!padOpen_) break;
        if (currPadScript) currPadScript->IsTouching();
        touchEnd = touchPosition;
        if (DragLongEnough()) {
          // He hangs in the air while aiming.
          if (!doughjutsuMode && rb) rb->SetVelocity({0.0f, 0.0f});
          ShowAim(true, (touchEnd - touchStart).Normalized());
        } else {
          ShowAim(false, {});
        }
        break;
      case TouchPhase::Ended:
      case TouchPhase::Cancelled: {
        throwing = false;
        if (!padOpen_) break;
        StopSlowMo();
        touchEnd = touchPosition;
        // The direction for a tap or a drag too short to aim: straight up for the ball, straight
        // ahead for a kunai.
        Vec2 dir = doughjutsuMode ? Vec2{0.0f, 1.0f} : Vec2{1.0f, 0.0f};
        if (DragLongEnough()) {
          dir = (touchEnd - touchStart).Normalized();
          ShowAim(true, dir);
        }
        if (doughjutsuMode)
          DoughjutsuAttack(dir);
        else
          Attack(dir);
        FinishPad();
        break;
      }
    }
  }
  // The keyboard jump works beside touches; the ball only moves by the throw gesture.
  if (in.GetKeyDown(Key::Space) && !doughjutsuMode) Jump(jumpForce, in.mousePosition(), false);
}

void RazEveza::PCControls() {
  if (Paused()) return;
  const Input& in = input();
  if (in.GetKeyDown(Key::Space) && !doughjutsuMode) Jump({0.0f, 1000.0f}, {0.0f, 0.0f}, false);
  Ref<Camera> cam = mainCamera ? mainCamera->GetComponent<Camera>() : Ref<Camera>{};
  // Falls back to the main camera. With no camera at all, the raw screen position stands in for
  // the world position.
  if (!cam) cam = Camera::Main(world());
  Vec2 mouse = cam ? cam->ScreenToWorld(in.mousePosition()) : in.mousePosition();
  Vec2 p = gameObject().position();
  if (in.GetMouseButtonUp(0)) {
    Vec2 dir = (mouse - p).Normalized();
    if (doughjutsuMode)
      DoughjutsuAttack(dir);
    else
      Attack(dir);
    throwing = false;
  }
  if (in.GetMouseButtonDown(0)) throwing = true;
  if (in.GetMouseButton(0)) {
    // Cleared on every frame the button is held, so gravity cannot build up speed and he hangs
    // while aiming.
    if (!doughjutsuMode && rb) rb->SetVelocity({0.0f, 0.0f});
    if (sr && !onFloor) sr->flipX = mouse.x < p.x;
  }
}

void RazEveza::CheckThrow() {
  // He can become inactive in the middle of an aim; the pad and arrow are closed here because
  // CheckPress no longer handles input then.
  if (!active && throwing) {
    throwing = false;
    FinishPad();
  }
  bool throwPlays = anim && (anim->IsPlaying("Left Throw") || anim->IsPlaying("Right Throw"));
  if (throwing && !doughjutsuMode && !onFloor) {
    if (rb) rb->SetVelocity({0.0f, 0.0f});
    const char* hold = leftThrow ? "Left Hold" : "Right Hold";
    // The IsPlaying check keeps the hold pose from starting over every frame.
    if (HasState(hold) && !anim->IsPlaying(hold)) anim->Play(hold);
  }
  // The ball, and a runner on the floor, face right. A throw to the left keeps its flip until the
  // throw animation has finished.
  if (sr && (doughjutsuMode || (!throwPlays && onFloor))) sr->flipX = false;
  if (throwPlays && rb) rb->SetVelocity({0.0f, 0.0f});
}

void RazEveza::CancelThrow() {
  const char* pose = jogging ? "Jogging" : "Ninja";
  if (HasState(pose)) anim->Play(pose);
  throwing = false;
  // Called on unpausing: the level run sets the time scale itself, the sound comes back here.
  if (slowMo && options) options->SlowMoOff();
  slowMo = false;
  // Both counters go back to zero, so the next aim waits the full slowDelayTime before time slows.
  slowCounter = slowDelayCounter = 0.0f;
  FinishPad();
}

void RazEveza::CreateTouchPad(Vec2 touchPos) {
  // Set before the early returns below, so aiming and throwing still work when there is no pad to
  // show.
  padOpen_ = true;
  // A pad left over from a finger that never reported its end fades by itself.
  if (currPadScript) currPadScript->touchDone = true;
  currPadScript = {};
  currentTouchPad = {};
  if (!touchPad || !playerUI) return;
  currentTouchPad = world().Spawn(touchPad, touchPos, 0.0f, playerUI);
  if (!currentTouchPad) return;
  // A pad with 5 children gets index 3; with two or fewer the index stays at 0 and never goes
  // negative.
  currentTouchPad->SetSiblingIndex(std::max(0, static_cast<int>(currentTouchPad->childCount()) - 2));
  currPadScript = currentTouchPad->GetComponent<TouchPad>();
  currentTouchPad->SetActive(true);
  PlaceOnScreen(*currentTouchPad, touchPos);
  if (!currPadScript) return;
  currPadScript->zadoziz = SelfAs<RazEveza>();
  currPadScript->IsTouching();
  // The pivot stays hidden until ShowAim finds the drag long enough.
  if (currPadScript->pivotPoint) currPadScript->pivotPoint->SetActive(false);
}

// The pad is not destroyed here: it is marked with touchDone and let go. Calling this with no pad
// open does no harm, so the callers that end an aim need not check first.
void RazEveza::FinishPad() {
  padOpen_ = false;
  if (currPadScript) currPadScript->touchDone = true;
  currPadScript = {};
  currentTouchPad = {};
  if (selfArrow) selfArrow->SetActive(false);
}

// Turns the pad's pivot and the arrow on him together; either one may be missing. The direction is
// read only when show is true, so hiding can pass an empty one.
void RazEveza::ShowAim(bool show, Vec2 direction) {
  if (currPadScript) {
    if (currPadScript->pivotPoint) currPadScript->pivotPoint->SetActive(show);
    if (show) currPadScript->RotatePivot(direction);
  }
  if (!selfArrow) return;
  selfArrow->SetActive(show);
  if (show) RotateSelfArrow(direction);
}

void RazEveza::RotateSelfArrow(Vec2 direction) {
  // The angle is counted from the right: {1, 0} gives 0 degrees, {0, 1} gives 90.
  if (selfArrow) selfArrow->SetRotation(std::atan2(direction.y, direction.x) * kRadToDeg);
}

void RazEveza::Attack(Vec2 direction) {
  // A throw during the cooldown is dropped, not kept for later, and does not change the hand.
  if (attackCounter < attackTime) return;
  Vec2 dir = direction.Normalized();
  if (dir == Vec2{}) dir = {1.0f, 0.0f};  // a broken direction throws straight ahead
  attackCounter = 0.0f;
  if (sr) sr->flipX = dir.x < 0.0f;
  const char* state = leftThrow ? "Left Throw" : "Right Throw";
  if (HasState(state)) anim->Play(state, true);
  std::string picture;
  // Picked before leftThrow flips below, so the after-image shows the hand that is throwing now.
  if (outfitManager) picture = leftThrow ? outfitManager->GetLeftThrowSprite() : outfitManager->GetRightThrowSprite();
  LeaveAfterImage(picture);
  leftThrow = !leftThrow;

  GameObject& o = gameObject();
  if (kunai) {
    ObjectRef k = world().Spawn(kunai, o.position() + dir * kThrowReach);
    if (auto script = k ? k->GetComponent<Kunai>() : Ref<Kunai>{}) {
      script->SetStart(false, object(), gameManager, waterLevel, underwater, cloudLevel);
      script->SetDirection(dir);
      // Flying left it would be upside down.
      if (auto s = k->GetComponent<Sprite>(); s && dir.x < 0.0f) s->flipY = true;
    }
  }
  if (gameManager) gameManager->IncThrown();
  // The 90 degrees taken off make straight up the unturned direction: a throw up gives 0, a throw
  // to the right gives -90.
  if (underwater && throwBubbles)
    world().Spawn(throwBubbles, o.position(), std::atan2(dir.y, dir.x) * kRadToDeg - 90.0f);
  PlaySound(kThrowSound);
}

}  // namespace zz
