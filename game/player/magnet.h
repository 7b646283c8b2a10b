#pragma once
// The magnet aura: a trigger area tagged "Magnet" that pulls food to the player until its time runs
// out. It is an object of its own that follows him, so what touches the area never touches him.
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/scene/component.h"
#include "game/player/power_up_meter.h"

namespace zz {

class RazEveza;
class GameManager;

class Magnet : public Component {
 public:
  Ref<RazEveza> player;
  Ref<GameManager> gameManager;
  Color startColor = Color::White();
  Color endColor = Color::White();
  int currTier = 0;
  float magnetCounter = 0.0f;
  std::vector<float> magnetTime{8.0f};
  ObjectRef picture;  // the aura's look, a child
  PowerUpMeter magnetMeter;
  bool pause_ = false;

  void StartMagnet(bool backUp);
  void EndMagnet();
  void TurnOffMeter() { magnetMeter.Hide(); }
  void PauseMagnet(bool pause);
  void ReadjustPos() { magnetMeter.MoveToFirstSlot(); }
  bool Pulling() const { return area_ && area_->enabled(); }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Follow();
  Ref<Collider2D> area_;
};

}  // namespace zz
