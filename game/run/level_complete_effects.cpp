/*
 * Runs the banner as a chain of counters fed with unscaled time, so it goes on while game time
 * stands still. Update returns early during the pause and the shrinking, which makes each stage
 * wait for the one before; the flash alone fades alongside the later stages. OnDisable rewinds the
 * counters and looks, so the next showing starts from the beginning.
 */
#include "game/run/level_complete_effects.h"

#include "engine/render/particle_system.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace zz {

namespace {

// Called each frame: the isPlaying test restarts a system that has run out without disturbing one
// still running.
void KeepPlaying(ObjectRef o) {
  if (!o) return;
  if (auto ps = o->GetComponent<ParticleSystem>())
    if (!ps->isPlaying()) ps->Play();
}

}  // namespace

void LevelCompleteEffects::Start() {
  if (!options) options = world().FindComponentWithTag<OptionsControl>("Options Manager");
}

void LevelCompleteEffects::SetFlash(Color c) {
  if (!flash) return;
  if (auto img = flash->GetComponent<UiImage>()) img->color = c;
}

void LevelCompleteEffects::Update() {
  const float dt = time().unscaledDeltaTime();
  // Placed ahead of the pause check, so the doughnuts already fall while the rest waits.
  if (!buffet) {
    KeepPlaying(goldDonutsParticles);
    KeepPlaying(pinkDonutsParticles);
  }
  if (pauseCounter < pauseTime) {
    pauseCounter += dt;
    return;
  }
  // The flag limits the sound to once per showing; it is set even when there are no options to
  // play it.
  if (!soundPlayed) {
    soundPlayed = true;
    if (options) options->PlaySound(kClearedSound, false, 0.0f);
  }
  flashCounter += dt;
  SetFlash(Lerp(ogFlashColor, endFlashColor, Progress(flashCounter, flashTime)));
  if (victoryShrinkCounter < victoryShrinkTime) {
    victoryShrinkCounter += dt;
    if (victoryText) victoryText->SetLocalScale(Lerp(ogVictoryScale, endVictoryScale, Progress(victoryShrinkCounter, victoryShrinkTime)));
    return;
  }
  // An inactive echo means the last stage is over, so nothing but the flash is left to advance.
  if (!victoryAfterImage || !victoryAfterImage->activeSelf()) return;
  afterImageCounter += dt;
  const float t = Progress(afterImageCounter, afterImageTime);
  if (t < 1.0f) {
    // The two scales are swapped against the shrinking: halfway the echo stands at 1.3 with alpha
    // 0.5.
    victoryAfterImage->SetLocalScale(Lerp(endVictoryScale, ogVictoryScale, t));
    if (auto text = victoryAfterImage->GetComponent<UiText>()) text->color.a = 1.0f - t;
    return;
  }
  victoryAfterImage->SetLocalScale({0.0f, 0.0f});
  victoryAfterImage->SetActive(false);
}

void LevelCompleteEffects::OnDisable() {
  // The doughnuts belong to the banner and go with it: the end screen that follows dims the world, and
  // doughnuts still falling behind that dimming read as dirt on the panel.
  for (ObjectRef o : {goldDonutsParticles, pinkDonutsParticles})
    if (o)
      if (auto ps = o->GetComponent<ParticleSystem>()) ps->StopAndClear();
  pauseCounter = victoryShrinkCounter = afterImageCounter = flashCounter = 0.0f;
  soundPlayed = false;
  if (victoryAfterImage) {
    // Zero scale hides the echo while it stays active, which Update needs to run its stage next
    // time.
    victoryAfterImage->SetLocalScale({0.0f, 0.0f});
    victoryAfterImage->SetActive(true);
    if (auto text = victoryAfterImage->GetComponent<UiText>()) text->color.a = 1.0f;
  }
  if (victoryText) victoryText->SetLocalScale(ogVictoryScale);
  SetFlash(ogFlashColor);
}

}  // namespace zz
