/*
 * Runs the timed revive offer from countdown to outcome. OnEnable resets the state; Update then
 * counts the seconds down or, while reviving is set, animates the donut and the coin counter.
 * AttemptRevive starts the Revive sequence, which shares donutCounter and the coin values with
 * Update, while EndReviveScreen, also called on time-out, hands over to GameManager::GameOver.
 * attemptingRevive and ended_ keep the two outcomes exclusive until the next OnEnable.
 */
#include "game/run/revive_screen.h"

#include <cmath>
#include <cstdio>

#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "game/camera/main_camera.h"
#include "game/effects/auto_destroy_sound.h"
#include "game/effects/text_flash.h"
#include "game/effects/white_flash.h"
#include "game/player/death_ghost.h"
#include "game/run/game_manager.h"

namespace zz {

namespace {

void Show(ObjectRef o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void ReviveScreen::Start() {
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
}

void ReviveScreen::OnEnable() {
  ToggleForeground(false);
  reviving = attemptingRevive = ended_ = false;
  secondCounter = 0.0f;
  currentTime = static_cast<int>(totalTime);
  if (numbers) numbers->text = std::to_string(currentTime);
  Show(numbersContainer, true);
  Show(reviveButton, true);
  Show(closeButton, true);
  Show(gameOverScreen, false);
  Show(gameControls, false);
  UpdateCoins(preReviveCoins, false);
  world().trace().Emit("revive-offer", {{"coins", preReviveCoins}});
}

void ReviveScreen::OnDisable() {
  ToggleForeground(true);
  Show(reviveButton, false);
  Show(closeButton, false);
}

// Calls must alternate: a second call with false before a restore would record fgReviveLayer as
// the original order. Both lists are matched by index, so a piece without a Sprite still gets an
// entry of 0.
void ReviveScreen::ToggleForeground(bool goBack) {
  if (goBack) {
    for (size_t i = 0; i < foregrounds.size() && i < fgOGlayers.size(); ++i)
      if (foregrounds[i])
        if (auto s = foregrounds[i]->GetComponent<Sprite>()) s->sortingOrder = fgOGlayers[i];
    foregrounds.clear();
    fgOGlayers.clear();
    return;
  }
  foregrounds = world().FindAllWithTag("Foreground");
  fgOGlayers.clear();
  for (ObjectRef f : foregrounds) {
    auto s = f->GetComponent<Sprite>();
    fgOGlayers.push_back(s ? s->sortingOrder : 0);
    if (s) s->sortingOrder = fgReviveLayer;
  }
}

// Negative totals show as 0 and short ones are padded to kCoinDigits, so 50 reads 0050; a longer
// number is printed in full.
void ReviveScreen::UpdateCoins(int coins, bool flashes) {
  if (!coinText) return;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", kCoinDigits, std::max(coins, 0));
  coinText->text = buf;
  if (flashes)
    if (auto f = coinText->gameObject().GetComponent<TextFlash>()) f->Flash();
}

void ReviveScreen::Update() {
  if (reviving) {
    // With 120 coins before and 70 after, t = 0.5 shows 0095.
    const float t = Progress(donutCounter, donutTime);
    UpdateCoins(static_cast<int>(std::lround(Lerp(static_cast<float>(preReviveCoins),
                                                  static_cast<float>(postReviveCoins), t))),
                donutCounter < donutTime);
    if (tmpDonut) {
      // The target is read anew on each frame because the body may still be in the air; without a
      // body the donut stays where it started.
      const Vec2 body = deadZadoziz ? deadZadoziz->position() : donutOgPosition;
      tmpDonut->SetPosition(Lerp(donutOgPosition, body, t));
    }
    donutCounter += time().deltaTime();
    return;
  }
  if (attemptingRevive || ended_) return;
  secondCounter += time().deltaTime();
  // Rounding up keeps a number on show until its second is over: 1.2 s into 5 gives ceil(3.8) = 4,
  // and 0 appears only at the time-out.
  const int left = static_cast<int>(std::ceil(std::max(totalTime - secondCounter, 0.0f)));
  if (left != currentTime) {
    currentTime = left;
    if (numbers) numbers->text = std::to_string(currentTime);
  }
  if (secondCounter >= totalTime) EndReviveScreen();
}

void ReviveScreen::AttemptRevive() {
  // A second click, or the close button in the same frame, changes nothing once this ran.
  if (attemptingRevive || ended_) return;
  attemptingRevive = true;
  world().trace().Emit("revive-offer-end", {{"revived", true}});
  StartSequence(Revive());
}

void ReviveScreen::EndReviveScreen() {
  if (attemptingRevive || ended_) return;
  ended_ = true;
  world().trace().Emit("revive-offer-end", {{"revived", false}});
  Ref<GameManager> run = gameManager;
  gameObject().SetActive(false);
  if (run) run->GameOver();
}

ObjectRef ReviveScreen::FindBody() const {
  if (ObjectRef body = world().FindWithTag(DeathGhost::kTag)) return body;
  // Still in the air: the body has not been tagged yet.
  if (auto ghost = world().FindObjectOfType<DeathGhost>()) return ghost->object();
  return {};
}

Sequence ReviveScreen::Revive() {
  // Hands the animation to Update. attemptingRevive stays set after reviving is cleared, so the
  // countdown does not resume during the second wait.
  reviving = true;
  Show(numbersContainer, false);
  Show(reviveButton, false);
  Show(closeButton, false);
  if (gameManager) gameManager->CalculatePostReviveCoins();
  if (gameManager) gameManager->PlaySound(kReviveSound);
  donutCounter = 0.0f;
  deadZadoziz = FindBody();
  donutOgPosition = (deadZadoziz ? deadZadoziz->position() : Vec2{}) + donutOffset;
  if (reviveDonut) tmpDonut = world().Spawn(reviveDonut, donutOgPosition);
  co_await WaitSeconds{donutTime};
  // The wait and donutCounter advance separately, so the animation may stop just short of its end;
  // the exact total is written once Update no longer touches the counter.
  donutCounter = donutTime;
  reviving = false;
  UpdateCoins(postReviveCoins, true);

  const Vec2 at = tmpDonut ? tmpDonut->position() : donutOgPosition;
  if (eatEffect) world().Spawn(eatEffect, at);
  if (donutParticles) world().Spawn(donutParticles, at);
  if (audioObj) {
    if (ObjectRef sound = world().Spawn(audioObj, at))
      if (auto player = sound->GetComponent<AutoDestroySound>()) player->SetPitch(kEatSound, 0.1f);
  } else if (gameManager) {
    gameManager->PlaySound(kEatSound, true);
  }
  if (tmpDonut) world().Destroy(tmpDonut);
  tmpDonut = {};
  if (ObjectRef soul = world().FindWithTag("Ghost"))
    if (auto anim = soul->GetComponent<Animator>()) anim->Play("Revive");
  if (deadZadoziz)
    if (auto flash = deadZadoziz->GetComponent<WhiteFlash>()) flash->SelfFlashWhite();
  co_await WaitSeconds{ghostReviveTime};

  if (gameManager) gameManager->PlaySound(kBackSound);
  if (deadZadoziz) world().Destroy(deadZadoziz);
  if (auto cam = world().FindComponentWithTag<MainCamera>("MainCamera")) cam->Revive();
  Show(reviveFlash, true);
  // The run's Revive comes last because it hides this screen; the body, camera and flash are dealt
  // with first.
  Ref<GameManager> run = gameManager;
  if (run) run->Revive();  // hides this screen
}

}  // namespace zz
