#include "game/frontend/splash_screen.h"

#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/run/transition.h"

namespace zz {

void SplashScreen::Awake() {
  if (world().CountWithTag("DummyDojo") > 1) {
    // The title was entered again: the splash kept from the first visit has played already.
    duplicate_ = true;
    world().Destroy(object());
    return;
  }
  world().DontDestroyOnLoad(object());
  if (logoBG) logoBG->SetActive(true);
  if (logoNames) logoNames->SetActive(true);
  if (ObjectRef title = world().FindWithTag("Title"))
    if (ObjectRef picture = title->child(0)) {
      titlePicture_ = picture;
      picture->SetActive(false);
    }
}

void SplashScreen::Start() {
  if (duplicate_) return;
  // The screen door shows the title picture as the scene arrives; the splash covers it until it ends.
  if (titlePicture_) titlePicture_->SetActive(false);
  StartSequence(Wait());
}

void SplashScreen::Reopen() {
  if (!transition || transition->loadingNextScene) return;
  transition->opened = false;
  transition->moveCounter = 0.0f;
  transition->opening = true;
  transition->delayCounter = 0.0f;
}

Sequence SplashScreen::Wait() {
  co_await WaitSeconds{openWait};
  if (transition) transition->SetEnabled(true);
  co_await WaitSeconds{closeWait};
  if (transition) transition->SetClose();
  co_await WaitSeconds{holdWait};
  if (logoBG) logoBG->SetActive(false);
  if (logoNames) logoNames->SetActive(false);
  Reopen();
  if (optionsManager) optionsManager->PlaySound(kDoorSound, false, 0.0f);
  time().SetTimeScale(1.0f);
  if (titlePicture_) titlePicture_->SetActive(true);
  if (optionsManager) {
    optionsManager->SetEnabled(true);
    optionsManager->SetFade(0, false, false);
  }
  world().trace().Emit("splash-done");
  co_await WaitSeconds{reopenWait};
  Reopen();
  done_ = true;
}

}  // namespace zz
