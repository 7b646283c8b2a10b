/*
 * Runs an endless throw demonstration as a sequence: the figure throws, the weapon glides from
 * throwFrom to throwTo, the hit burst plays there, and a pause fills the rest of the period.
 * SetAnimations stops that sequence, swaps the looks and starts it afresh; track_ holds its id for
 * this. SetFacing flips the pictures at once, while the sequence reads faceLeft itself to mirror
 * positions.
 */
#include "game/shop/weapon_preview.h"

#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "game/shop/purchase_screen.h"

namespace zz {

void WeaponPreview::OnEnable() {
  if (!options) options = world().FindComponentWithTag<OptionsControl>("Options Manager");
  track_ = StartSequence(Demonstrate());
}

void WeaponPreview::SetAnimations(const std::string& zadozizRuntimeAnim, const std::string& weaponRuntimeAnim,
                                  const std::string& hitEffectRuntimeAnim, int soundIndex) {
  // The demonstration starts over from its first throw.
  if (IsSequenceRunning(track_)) StopSequence(track_);
  // An empty name keeps the animator's current set, so a caller can change just one of the three
  // looks.
  if (zadozizAnim && !zadozizRuntimeAnim.empty()) zadozizAnim->SetSet(zadozizRuntimeAnim);
  if (weaponAnim && !weaponRuntimeAnim.empty()) weaponAnim->SetSet(weaponRuntimeAnim);
  if (hitEffectAnim && !hitEffectRuntimeAnim.empty()) hitEffectAnim->SetSet(hitEffectRuntimeAnim);
  weaponSoundIndex = soundIndex;
  soundPlayed = false;
  // While the preview is disabled nothing starts here; OnEnable starts the demonstration later
  // with the new looks.
  if (isActiveAndEnabled()) track_ = StartSequence(Demonstrate());
}

void WeaponPreview::SetFacing(bool left) {
  faceLeft = left;
  for (const Ref<Animator>& a : {zadozizAnim, weaponAnim, hitEffectAnim})
    if (a)
      if (auto sprite = a->gameObject().GetComponent<Sprite>()) sprite->flipX = left;
}

void WeaponPreview::StartThrowShuriken() {
  leftThrow = !leftThrow;
  if (zadozizAnim) zadozizAnim->Play(leftThrow ? "Left Throw" : "Right Throw", true);
}

void WeaponPreview::WeaponSound() {
  if (soundPlayed || weaponSoundIndex < 0) return;
  // Returns before soundPlayed is set, so a sound held back by the open purchase screen is still
  // due on a later throw.
  if (purchaseScreen && purchaseScreen->object()->activeInHierarchy()) return;
  if (options) options->PlaySound(weaponSoundIndex, true, 0.0f);
  soundPlayed = true;
}

Sequence WeaponPreview::Demonstrate() {
  for (;;) {
    StartThrowShuriken();
    ObjectRef weapon = weaponAnim ? weaponAnim->object() : ObjectRef{};
    ObjectRef hit = hitEffectAnim ? hitEffectAnim->object() : ObjectRef{};
    if (hit) hit->SetActive(false);
    if (weapon) {
      weapon->SetActive(true);
      Vec2 mirror{faceLeft ? -1.0f : 1.0f, 1.0f};
      for (float t = 0.0f; t < flightTime; t += time().deltaTime()) {
        // Checked again after each frame's suspension, since the weapon may be gone by then. With
        // the defaults, t = 0.225 is half of 0.45, which puts the weapon at x 1.5, or -1.5 when
        // facing left.
        if (weapon)
          weapon->SetLocalPosition(Vec2::Scale(Lerp(throwFrom, throwTo, flightTime > 0.0f ? t / flightTime : 1.0f), mirror));
        co_await NextFrame{};
      }
      if (weapon) weapon->SetActive(false);
    }
    if (hit) {
      hit->SetLocalPosition(Vec2::Scale(throwTo, Vec2{faceLeft ? -1.0f : 1.0f, 1.0f}));
      hit->SetActive(true);
      if (hitEffectAnim) hitEffectAnim->Play("Hit", true);
    }
    WeaponSound();
    // The flight has already used part of the period: with the defaults 1.3 - 0.45 leaves 0.85
    // seconds.
    co_await WaitSeconds{throwPeriod - flightTime};
    if (zadozizAnim) zadozizAnim->Play("Ninja");
  }
}

}  // namespace zz
