/*
 * Slides a door shut over a scene change and open again afterwards, and keeps it alive across
 * loads. NextScene starts the closing, Update moves the door and calls LoadLevel once it is shut,
 * and OnSceneLoaded resets the counters so that Update opens it after a delay. The flags opening,
 * loads, loaded and loadingNextScene carry this state between frames.
 */
#include "game/run/transition.h"

#include "engine/scene/world.h"

namespace zz {

void Transition::Awake() {
  ObjectRef parent = gameObject().parent();
  ObjectRef holder = parent ? parent : object();
  if (world().CountWithTag("Transition") > 1) {
    // A newly loaded scene brought its own door; the one kept from before stays.
    world().Destroy(holder);
    return;
  }
  world().DontDestroyOnLoad(holder);
  moveCounter = moveTime;
  gameObject().SetLocalPosition(endPosition);
}

void Transition::Start() {
  opening = true;
  if (ObjectRef o = world().Find("OptionsManager")) options = o->GetComponent<OptionsControl>();
}

void Transition::ResetCounters() {
  moveCounter = 0.0f;
  delayCounter = 0.0f;
}

void Transition::PlayDoorSound() {
  if (options) options->PlaySound(kDoorSound, false, 0.0f);
}

void Transition::SetOpen() {
  opening = true;
  ResetCounters();
}

void Transition::SetClose() {
  opened = false;
  opening = false;
  ResetCounters();
}

void Transition::Update() {
  // Unscaled time keeps the door moving while game time is slowed or stopped.
  float dt = time().unscaledDeltaTime();
  GameObject& door = gameObject();
  if (opening) {
    if (delayCounter < delayTime) {
      delayCounter += dt;
      return;
    }
    if (!soundPlayed) {
      soundPlayed = true;
      PlayDoorSound();
    }
    moveCounter += dt;
    float t = Progress(moveCounter, moveTime);
    // Each step starts from the current position, so the door covers a fraction t of what is left
    // and lands exactly on endPosition at t = 1.
    door.SetLocalPosition(Lerp(door.localPosition(), endPosition, t));
    if (t >= 1.0f && !opened) {
      opened = true;
      if (startButton) startButton->interactable = true;
    }
    return;
  }
  moveCounter += dt;
  float t = Progress(moveCounter, moveTime);
  door.SetLocalPosition(Lerp(door.localPosition(), startPosition, t));
  // loaded stops LoadLevel from running again on later frames while the door is still shut.
  if (t >= 1.0f && !loaded) {
    if (loads) {
      LoadLevel();
      loaded = true;
    } else if (!loadingNextScene) {
      SetOpen();
    }
  }
}

void Transition::NextScene(int scene) {
  // Further requests are dropped until OnSceneLoaded, or a failed load, clears the flag.
  if (loadingNextScene) return;
  SetClose();
  PlayDoorSound();
  previousScene = world().currentScene();
  nextScene = scene;
  loads = true;
  loaded = false;
  loadingNextScene = true;
  if (startButton) startButton->interactable = true;
}

void Transition::GoShop(bool openShop) {
  shop = openShop;
  NextScene(1);
}

void Transition::LoadLevel() {
  if (!world().LoadScene(nextScene)) {
    // Nothing to load there: open again rather than leave the player behind a closed door.
    loadingNextScene = false;
    loads = false;
    SetOpen();
  }
}

void Transition::OnSceneLoaded(int buildIndex) {
  loadingNextScene = false;
  opened = false;
  soundPlayed = false;
  ResetCounters();
  opening = true;
  if (!options)
    if (ObjectRef o = world().Find("OptionsManager")) options = o->GetComponent<OptionsControl>();
  if (buildIndex == 0) {
    // With the counter already full, the door jumps to endPosition in one step once the delay is
    // over.
    moveCounter = moveTime;
    delayTime = ogDelayTime;
    if (ObjectRef title = world().FindWithTag("Title"))
      if (ObjectRef first = title->child(0)) first->SetActive(true);
    return;
  }
  delayTime = buildIndex == 1 ? dojoDelayTime : ogDelayTime;
  PlayDoorSound();
}

}  // namespace zz
