#pragma once
// The screen door: one per application, kept across scene loads. Every scene change closes it, loads
// the scene and opens it again. The door's own object slides between its closed and open positions in
// real time, so it works while the game is paused or slowed.
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "game/run/run_ports.h"

namespace zz {

class Transition : public Component {
 public:
  Ref<Button> startButton;  // made interactable once the door is open
  float ogDelayTime = 0.2f;
  float dojoDelayTime = 0.4f;
  int previousScene = 0;
  int nextScene = 0;
  float delayCounter = 0.0f;
  float delayTime = 0.0f;
  bool opening = false;
  bool soundPlayed = false;
  bool loads = false;
  bool loaded = false;
  bool opened = false;
  bool shop = false;
  Vec2 startPosition;  // closed
  Vec2 endPosition;    // open
  float moveCounter = 0.0f;
  float moveTime = 0.5f;
  bool loadingNextScene = false;
  Ref<OptionsControl> options;

  static constexpr int kDoorSound = 15;

  // Closes the door, then loads the scene with that build index (ignored while a load is pending).
  void NextScene(int scene);
  // Remembers whether the hub should open its shop, then goes to the hub.
  void GoShop(bool openShop);
  bool GetShop() const { return shop; }
  void SetOpen();
  void SetClose();
  void LoadLevel();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnSceneLoaded(int buildIndex) override;

 private:
  void PlayDoorSound();
  void ResetCounters();
};

}  // namespace zz
