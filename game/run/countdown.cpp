#include "game/run/countdown.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"
#include "game/run/game_manager.h"
#include "game/run/preference_keys.h"
#include "game/run/transition.h"
#include "game/effects/segue.h"

namespace zz {

void Countdown::Awake() {
  startTaunt = world().FindWithTag("StartTaunt");
  if (startTaunt) startTaunt->SetActive(false);
}

void Countdown::Start() {
  countdownCounter = 4.0f;
  if (ObjectRef gm = world().FindWithTag("Game Manager")) gameManager = gm->GetComponent<GameManager>();
  player = world().FindWithTag("Player");
  if (player)
    if (auto p = player->GetComponent<RunPlayerControl>()) p->SetEnabled(true);
  if (three) ogPosition = three->gameObject().localPosition();
  if (ObjectRef door = world().FindWithTag("Screendoor")) transition = door->GetComponent<Transition>();
  if (!countdownSound)
    if (ObjectRef o = world().FindWithTag("Options Manager"))
      if (auto options = o->GetComponent<OptionsControl>()) countdownSound = options->GetSound(kCountSound);
}

void Countdown::OnEnable() {
  soundPlayed = false;
  firstFrame_ = true;
  if (!unpaused) time().SetTimeScale(1.0f);
  // Until the doughnut tutorial is done, the count does not switch its follow-up screens.
  if (segue) segue->muted = keys::Get(prefs(), keys::kTutorial2Done) == 0;
}

float Countdown::Travel(float elapsed) const {
  // Fast through its first and last quarter, slow in its middle half.
  const float e = Clamp(elapsed, 0.0f, 1.0f);
  const float fast = std::min(e, 0.25f) + std::max(0.0f, e - 0.75f);
  const float slow = Clamp(e - 0.25f, 0.0f, 0.5f);
  return fast * initialMoveSpeed + slow * middleMoveSpeed;
}

void Countdown::MoveText(UiText& text, float elapsed) {
  // Placed from the count itself, not stepped by each frame's time: a few long frames (a cold start)
  // had left a number short of the edge, still on screen when the next came in.
  text.gameObject().SetLocalPosition(ogPosition + Vec2{Travel(elapsed), 0.0f});
}

void Countdown::Update() {
  // The count waits for the screen door to open.
  if (transition && !transition->opened) return;

  if (firstFrame_) {
    firstFrame_ = false;
    if (startTaunt && firstTime && !buffet && !unpaused) startTaunt->SetActive(true);
    world().trace().Emit("countdown", {{"resume", unpaused}});
    if (countdownSound && !soundPlayed) PlayCountSound();
  }

  float dt;
  if (unpaused) {
    dt = time().unscaledDeltaTime();
    countdownCounter = std::max(0.0f, countdownCounter - dt);
    // Game time speeds up from standstill to normal over the count, never beyond.
    time().SetTimeScale(Clamp((4.0f - countdownCounter) * 0.25f, 0.0f, 1.0f));
  } else {
    dt = time().deltaTime();
    countdownCounter -= dt;
  }

  // Each number has one second of the count; those whose second is over go all the way out.
  UiText* numbers[] = {three.get(), two.get(), one.get(), donuts.get()};
  const int current = std::clamp(static_cast<int>(std::ceil(4.0f - countdownCounter)) - 1, 0, 4);
  for (int i = shownNumber_; i < current; ++i)
    if (numbers[i]) MoveText(*numbers[i], 1.0f);
  shownNumber_ = std::max(shownNumber_, current);
  if (current < 4 && numbers[current]) MoveText(*numbers[current], 4.0f - static_cast<float>(current) - countdownCounter);

  if (background) background->color = Lerp(finalBGColor, ogBGColor, countdownCounter * 0.25f);

  if (countdownCounter <= 0.0f) {
    pauseCounter += time().deltaTime();
    if (pauseCounter >= pauseTime) {
      world().trace().Emit("countdown-end", {{"resume", unpaused}});
      if (gameManager) gameManager->SetEnabled(true);
      gameObject().SetActive(false);
    }
  }
}

void Countdown::OnDisable() {
  bool runHalted = gameManager && (gameManager->GetGameOver() || gameManager->GetPaused());
  if (!runHalted) time().SetTimeScale(1.0f);
  if (gameManager) gameManager->SetEnabled(true);
  firstTime = false;
  unpaused = false;
  if (gameControls) gameControls->SetActive(true);
  Reset();
}

void Countdown::Pause(bool paused) {
  if (!firstTime || !countdownSound) return;
  if (paused)
    countdownSound->Pause();
  else
    countdownSound->UnPause();
}

void Countdown::UnPause() {
  if (firstTime) return;
  if (segue) segue->SetEnabled(false);
  unpaused = true;
  if (countdownSound) {
    countdownSound->Stop();
    PlayCountSound();
  }
  Reset();
}

// The count starts its slot's source itself; the trace still hears of it like any other sound.
void Countdown::PlayCountSound() {
  countdownSound->Play();
  soundPlayed = true;
  world().trace().Emit("sound", {{"slot", kCountSound}, {"overlap", false}, {"delay", 0.0f}});
}

void Countdown::Reset() {
  countdownCounter = 4.0f;
  pauseCounter = 0.0f;
  shownNumber_ = 0;
  for (auto* t : {three.get(), two.get(), one.get(), donuts.get()})
    if (t) t->gameObject().SetLocalPosition(ogPosition);
}

}  // namespace zz
