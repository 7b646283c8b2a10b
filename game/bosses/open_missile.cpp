/*
 * One clock times both clips, and the opening flag decides what happens when it runs out: the
 * launcher comes on, or the hatch deactivates itself. Activating the object starts the opening,
 * and MissileClose turns the flag and restarts the clock for the way back.
 */
#include "game/bosses/open_missile.h"

#include "engine/anim/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/bosses/homing_missile_launcher.h"

namespace zz {

void OpenMissile::OnEnable() {
  if (!sr) sr = gameObject().GetComponent<Sprite>();
  opening = true;
  animCounter = 0.0f;
  if (sr) sr->color = Color::White();
  if (auto a = gameObject().GetComponent<Animator>()) {
    a->speed = 1.0f;
    a->Play("Open Missile", true);
    animTime = a->StateLength();
  }
}

void OpenMissile::Start() {
  if (auto a = gameObject().GetComponent<Animator>()) animTime = a->StateLength();
}

void OpenMissile::Update() {
  animCounter += time().deltaTime();
  if (animCounter < animTime) return;
  animCounter = 0.0f;
  if (opening) {
    // While the hatch stays open the clock keeps wrapping and this runs again each time, so
    // MissileOpen must remain repeatable.
    MissileOpen();
  } else {
    gameObject().SetActive(false);
  }
}

void OpenMissile::Launcher(bool on) {
  if (!missileLauncher) return;
  if (auto s = missileLauncher->GetComponent<Sprite>()) s->color = on ? Color::White() : Color::Clear();
  // Disabling the component runs its OnDisable, which clears the burst counters for the next turn.
  if (auto l = missileLauncher->GetComponent<HomingMissileLauncher>()) l->SetEnabled(on);
  if (auto c = missileLauncher->GetComponent<Collider2D>()) c->SetEnabled(on);
}

void OpenMissile::MissileOpen() {
  if (sr) sr->color = Color::Clear();
  Launcher(true);
}

void OpenMissile::MissileClose() {
  if (sr) sr->color = Color::White();
  opening = false;
  animCounter = 0.0f;
  Launcher(false);
  if (auto a = gameObject().GetComponent<Animator>()) {
    a->Play("Close Missile", true);
    // Read after Play, so that the clock waits for the closing clip.
    animTime = a->StateLength();
  }
}

}  // namespace zz
