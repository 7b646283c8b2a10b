/*
 * Runs a cycle on two countdowns: the flash fades from white to clear, then the pause runs, then
 * LightningStrike draws the next picture and refills both.
 */
#include "game/bosses/grey_corp_lightning.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/time/time.h"

namespace zz {

void GreyCorpLightning::Update() {
  if (lightning.empty()) return;
  float dt = time().deltaTime();
  // The index is a public field, so it is forced into the list before use.
  chosenLightning = std::clamp(chosenLightning, 0, static_cast<int>(lightning.size()) - 1);
  Ref<UiImage> img = lightning[static_cast<size_t>(chosenLightning)];
  if (lightningCounter >= 0.0f) {
    lightningCounter -= dt;
    if (img) img->color = Lerp(Color::Clear(), Color::White(), Progress(std::max(lightningCounter, 0.0f), lightningTime));
    return;
  }
  if (pauseCounter >= 0.0f) {
    pauseCounter -= dt;
    return;
  }
  if (img) img->color = Color::Clear();
  LightningStrike();
}

void GreyCorpLightning::LightningStrike() {
  chosenLightning = random().Range(0, static_cast<int>(lightning.size()));
  // Both clocks are filled together, but the pause stands still until the flash ends: 0.35 + 2.5
  // gives about 2.85 seconds between strikes.
  pauseCounter = pauseTime;
  lightningCounter = lightningTime;
}

}  // namespace zz
