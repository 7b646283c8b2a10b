// Eating food and the doughjutsu meter it fills.
#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"
#include "engine/ui/slider.h"
#include "game/camera/camera_shake.h"
#include "game/run/game_manager.h"
#include "game/player/pet.h"
#include "game/player/raz_eveza.h"
#include "game/effects/auto_destroy_sound.h"
#include "game/effects/meter_flash.h"
#include "game/effects/white_flash.h"
#include "game/food/food.h"

namespace zz {

// Sorts what he touches into food and threats, and keeps the meter that food fills. EatJunk lets
// each food count once, flashes him, adds to donutMeter and then gives a shield, a magnet or a
// full meter by the food's kind. CheckMeter copies the value to the slider and calls ActivateJutsu
// when the share is reached, so the ball starts there and not in the bite itself. ShakeCamera and
// EatSound also serve the hits and the ball.
void RazEveza::OnTriggerEnter(const Contact& contact) {
  if (!contact.other) return;
  if (contact.other->CompareTag(Food::kTag))
    EatJunk(contact.other, PetEquipped());
  else
    HandleThreat(*contact.other);
}

void RazEveza::EatJunk(ObjectRef junk, bool petToo) {
  if (!junk) return;
  // An object with the food tag but no Food component still feeds him, as a plain donut.
  Ref<Food> food = junk->GetComponent<Food>();
  // Two touches of one food in a step (two shapes, or both sides reporting) feed him once.
  if (food && !food->TakeBite()) return;

  if (petToo && pet)
    if (auto flash = pet->gameObject().GetComponent<WhiteFlash>()) flash->AllFlashWhite();
  if (subFlash) subFlash->SelfFlashWhite();
  eatFlash = true;
  // Another bite during the flash starts the time over.
  eatFlashCounter = eatFlashTime;
  // Comes before the kinds are told apart, so shield and magnet food fill the meter too.
  AddMeter();
  // While he is invincible he keeps the normal material, as CheckInvincible is tinting the sprite
  // then.
  if (sr) sr->material = invincible ? defaultMat : whiteMat;
  ShakeCamera(shakeDuration * 0.5f, shakeAmount * 0.5f, decreaseFactor);

  World& w = world();
  const Vec2 at = gameObject().position();
  ObjectRef sound = audioObj ? w.Spawn(audioObj, at, 0.0f) : ObjectRef{};
  const bool isShield = food && food->GetShield();
  const bool isMagnet = food && food->GetMagnet();
  const bool isJutsu = food && food->GetJutsu();
  const char* kind = "donut";
  if (isShield) {
    kind = "shield";
    if (shieldEffect) w.Spawn(shieldEffect, at, 0.0f, object());
    EatSound(sound, kShieldFoodSound, false);
    ToggleShield(true, true, false);
  } else if (isMagnet) {
    kind = "magnet";
    if (magnetEffect) w.Spawn(magnetEffect, at, 0.0f, object());
    EatSound(sound, kMagnetFoodSound, false);
    ToggleMagnet(true);
  } else if (isJutsu) {
    kind = "jutsu";
    // Full whatever AddMeter gave; the next CheckMeter sees it and starts the ball, unless the
    // level is done or he already is one.
    donutMeter = donutMax;
    if (jutsuEffect) w.Spawn(jutsuEffect, at, 0.0f, object());
    EatSound(sound, kEatSound, true);
  } else {
    if (eatEffect) w.Spawn(eatEffect, junk->position(), 0.0f);
    EatSound(sound, kEatSound, true);
  }
  w.trace().Emit("eat", {{"kind", kind}, {"meter", donutMeter}});
  if (gameManager) gameManager->GetDonut();
}

void RazEveza::EatSound(ObjectRef soundObject, int slot, bool pitched) {
  Ref<AutoDestroySound> player = soundObject ? soundObject->GetComponent<AutoDestroySound>() : Ref<AutoDestroySound>{};
  if (!player) {
    // No one-shot object to carry it: the slot's own source still sounds.
    if (soundObject) world().Destroy(soundObject);
    PlaySound(slot);
    return;
  }
  if (pitched)
    player->SetPitch(slot, kEatSoundLinger);
  else
    player->Play(slot);
}

void RazEveza::ShakeCamera(float duration, float amount, float decrease) {
  // Found by tag once and kept; as long as there is none, each shake looks again.
  if (!mainCamera) mainCamera = world().FindWithTag("MainCamera");
  if (!mainCamera) return;
  // The shake sits on the lens under the rig.
  Ref<CameraShake> shake = mainCamera->GetComponentInChildren<CameraShake>();
  if (shake) shake->shake(duration, amount, decrease);
}

void RazEveza::AddMeter() {
  // With donutMax 10 and actionsToMax 20 each food adds 0.5, and the min stops at 10. An
  // actionsToMax of zero adds nothing instead of dividing by it.
  if (actionsToMax > 0.0f) donutMeter = std::min(donutMax, donutMeter + donutMax / actionsToMax);
  if (meterFlash) meterFlash->QuickFlash();
}

// NaN and infinity become 0, since clamp would let NaN through. With donutMax 10, a value of 12
// becomes 10 and -3 becomes 0.
void RazEveza::SetMeter(float value) { donutMeter = std::isfinite(value) ? std::clamp(value, 0.0f, donutMax) : 0.0f; }

void RazEveza::EatFlash() {
  if (!eatFlash) return;
  if (eatFlashCounter > 0.0f) {
    // This is scaled time, so the flash lasts longer while slow motion runs.
    eatFlashCounter -= time().deltaTime();
    return;
  }
  if (sr) sr->material = defaultMat;
  eatFlash = false;
}

void RazEveza::CheckMeter() {
  if (donutSlider) {
    if (donutSlider->maxValue() != donutMax) donutSlider->SetMaxValue(donutMax);
    donutSlider->SetValueWithoutNotify(donutMeter);
  }
  if (subIcon && !subIcon->activeSelf()) subIcon->SetActive(true);
  const bool levelDone = clear || (gameManager && gameManager->GetLevelComplete());
  // The ball ends here when the level is done, and levelDone also keeps the last check from
  // starting it again in the same call.
  if (doughjutsuMode && levelDone) DoughjutsuOff();
  if (meterFlash) {
    // With actionsToMax 20 and kFastFlashItems 2, say, the limit is 18/20, so the fast flash
    // starts above 90 percent of the meter.
    const bool nearlyFull =
        actionsToMax > 0.0f && donutMeter > donutMax * (actionsToMax - kFastFlashItems) / actionsToMax;
    if (nearlyFull)
      meterFlash->SetFlashing(true, !doughjutsuMode);  // the faster rhythm says "almost there"
    else
      meterFlash->SetFlashing(doughjutsuMode || slowMo, false);  // the meter is being spent
  }
  // A cleared level keeps what is left in the meter but starts no new ball.
  if (donutMax > 0.0f && donutMeter / donutMax >= kJutsuShare && !doughjutsuMode && !levelDone) ActivateJutsu();
}

}  // namespace zz
