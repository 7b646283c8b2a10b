#pragma once
// The shield aura around the player: it absorbs one hit until its time runs out. Its bar counts the
// time down; the timer stands still during the ball and the opening count of a buffet round.
#include <vector>

#include "engine/scene/component.h"
#include "game/player/power_up_meter.h"

namespace zz {

class RazEveza;
class GameManager;

class Shield : public Component {
 public:
  Ref<RazEveza> player;
  Ref<GameManager> gameManager;
  int currTier = 0;
  float shieldCounter = 0.0f;
  std::vector<float> shieldTime{8.0f};
  float superShieldTime = 20.0f;
  PowerUpMeter shieldMeter;
  bool pause_ = false;

  // The duration of the current tier; a tier past the list's ends takes the nearest row.
  static float TierTime(const std::vector<float>& times, int tier);

  void StartShield(bool backUp, bool superShield);
  void EndShield();
  void TurnOffMeter() { shieldMeter.Hide(); }
  void PauseShield(bool pause);
  void ReadjustPos() { shieldMeter.MoveToFirstSlot(); }

  void Start() override;
  void Update() override;
};

}  // namespace zz
