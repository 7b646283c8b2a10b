#pragma once
// The revive offer after the first death in a scene: a timed count-down with a revive and a close
// button. Reviving sends a donut flying into the body while the coin counter drops by the cost, the
// soul returns and play resumes; closing (or the time-out) leads to the end screen.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/prefab.h"
#include "engine/ui/ui_text.h"
#include "game/run/run_ports.h"

namespace zz {

class GameManager;

class ReviveScreen : public ReviveOffer {
 public:
  static constexpr int kReviveSound = 92;
  static constexpr int kEatSound = 8;
  static constexpr int kBackSound = 3;
  static constexpr int kCoinDigits = 4;

  Ref<GameManager> gameManager;
  ObjectRef gameControls, gameOverScreen;
  ObjectRef reviveButton, closeButton;
  ObjectRef reviveFlash;
  Ref<UiText> numbers;
  ObjectRef numbersContainer;
  float secondCounter = 0.0f;
  int currentTime = 0;
  float totalTime = 5.0f;
  Prefab reviveDonut;
  ObjectRef tmpDonut;
  Vec2 donutOffset{-4.0f, 3.0f};
  Vec2 donutOgPosition;
  float donutCounter = 0.0f, donutTime = 0.8f;
  bool reviving = false;
  ObjectRef deadZadoziz;
  Prefab donutParticles, eatEffect, audioObj;
  int fgReviveLayer = 25;
  std::vector<int> fgOGlayers;
  std::vector<ObjectRef> foregrounds;
  Ref<UiText> coinText;
  int preReviveCoins = 0, postReviveCoins = 0;
  bool attemptingRevive = false;
  float ghostReviveTime = 0.6f;  // the soul's return to the body

  // ReviveOffer.
  void SetStartCoins(int coins) override { preReviveCoins = coins; }
  void SetFinalCoins(int coins) override { postReviveCoins = coins; }

  void AttemptRevive();
  void EndReviveScreen();
  void UpdateCoins(int coins, bool flashes);
  void ToggleForeground(bool goBack);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Sequence Revive();
  ObjectRef FindBody() const;
  bool ended_ = false;
};

}  // namespace zz
