/*
 * Jolts the camera by random offsets around a stored rest position. shake() sets the timer and
 * strength, and LateUpdate uses them up frame by frame, then puts the object back. The scene index
 * read in Start decides what a shake does: 0 gives the haptic pulse alone, 1 also rattles the
 * furniture, and above 1 the movement is skipped while the countdown is showing.
 */
#include "game/camera/camera_shake.h"

#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "game/run/game_manager.h"

namespace zz {

namespace {
// Empty references and objects without an Animator are skipped, so the furniture lists may have
// gaps.
void PlayOn(ObjectRef o, std::string_view state, bool onlyActive = false, bool restart = false) {
  if (!o || (onlyActive && !o->activeInHierarchy())) return;
  if (auto a = o->GetComponent<Animator>()) a->Play(state, restart);
}
}  // namespace

void CameraShake::Start() {
  currScene = world().currentScene();
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
}

void CameraShake::Pulse() {
  // The game manager's setting wins and a pause silences the pulse; without a manager the options
  // object decides, and without that there is no vibration.
  bool vibration;
  if (gameManager) {
    vibration = !gameManager->GetPaused() && gameManager->GetVibrateOn();
  } else {
    ObjectRef o = world().FindWithTag("Options Manager");
    auto options = o ? o->GetComponent<OptionsControl>() : Ref<OptionsControl>{};
    vibration = options && options->vibrationOn();
  }
  if (vibration) world().haptics().Pulse(HapticStrength::Light);
}

void CameraShake::shake(float duration, float amount, float decrease) {
  Pulse();
  if (currScene == 0) return;
  if (currScene > 1 && countdown && countdown->activeInHierarchy()) return;
  if (!shaking) {
    originalPos = gameObject().localPosition();
    shaking = true;
  }
  // A newer shake replaces what is left of the running one, even if it is weaker or shorter.
  shakeDuration = duration;
  shakeAmount = amount;
  decreaseFactor = decrease;
  if (currScene == 1) RattleHub();
}

void CameraShake::RattleHub() {
  for (ObjectRef t : tables) PlayOn(t, "TableShake");
  for (ObjectRef b : boxes1) PlayOn(b, "Donut Boxes1", true);
  for (ObjectRef b : boxes2) PlayOn(b, "Donut Boxes2", true);
  for (ObjectRef n : npcs) PlayOn(n, "Shake", true);
  for (ObjectRef b : benches) PlayOn(b, "Bench Shake");
  for (ObjectRef s : donutShelves) PlayOn(s, "Donut Shelf");
  for (ObjectRef d : dummies) PlayOn(d, "Dummy", false, true);
  PlayOn(counter, "Counter Shake");
  PlayOn(coffeeMaker, "Coffee Shake");
  PlayOn(staves, "Staff Shake");
  for (ObjectRef o : {zivurFrame, daddyFrame, ninjaScroll, flowers}) PlayOn(o, "Shake");
  PlayOn(waterJug, "Water Jug Bubbles");
}

void CameraShake::LateUpdate() {
  if (!shaking) return;
  GameObject& o = gameObject();
  if (shakeDuration <= 0.0f) {
    o.SetLocalPosition(originalPos);
    shaking = false;
    return;
  }
  if (!(gameManager && gameManager->GetPaused())) {
    // A random point inside the unit disc.
    Vec2 r;
    // Draws from the square and rejects its corners: (0.9, 0.9) has squared length 1.62 and is
    // drawn again.
    do {
      r = {random().Range(-1.0f, 1.0f), random().Range(-1.0f, 1.0f)};
    } while (r.LengthSquared() > 1.0f);
    o.SetLocalPosition(originalPos + r * shakeAmount);
    // A duration of 0.5 with a factor of 2 lasts 0.25 seconds; the factor must be above zero for
    // the shake to end.
    shakeDuration -= time().deltaTime() * decreaseFactor;
  }
  // Caps each axis separately: an amount of 0.5 with r.x at 0.8 asks for 0.4 and is cut to the
  // default 0.3.
  Vec2 p = o.localPosition();
  o.SetLocalPosition({Clamp(p.x, originalPos.x - maxOffset, originalPos.x + maxOffset),
                      Clamp(p.y, originalPos.y - maxOffset, originalPos.y + maxOffset)});
}

}  // namespace zz
