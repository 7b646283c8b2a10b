#pragma once
// Opens the prize wheel by itself when the hub starts and its cooldown has passed (never before the
// first tutorial, never on the way to the shop, never over a story scene), and closes it again.
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "game/shop/shop_ports.h"

namespace zz {

class Roulette;

class RouletteScreen : public Component {
 public:
  Ref<Roulette> roulette;
  ObjectRef spinButton;
  ObjectRef closeButton, rouletteContainer, rouletteWindow, bg;
  int rouletteCooldownMinutes = 1440;
  std::vector<ObjectRef> cutscenes;  // story scenes during which the wheel must not open
  Ref<HubMenuControl> startMenu;
  bool ready = false;
  Ref<Button> rouletteButton;  // the options panel's wheel button
  bool cutsceneActive = false;
  float windowDelay = 0.5f;

  void StartCheck(float delay);
  void CheckActive(float delay);
  void TurnOnRoulette();
  void TurnOffScreen();
  bool GetReady() const { return ready; }
  void PressSpinButton();
  // The wheel's readiness now: cooldown passed and the first tutorial done.
  bool Ready();

  void Start() override;

 private:
  Sequence Check(float delay);
  Sequence OpenWindow();
  bool AnyCutscene() const;
};

}  // namespace zz
