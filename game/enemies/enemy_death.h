#pragma once
// The remains a dead enemy leaves: they lie on the ground and slide away with it.
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/component.h"

namespace zz {

class GameManager;
class Setting;

class EnemyDeath : public Component {
 public:
  Ref<Setting> setting;
  Ref<GameManager> gameManager;
  float xSpeed = 0.0f;
  bool active = false;  // only inside a level run

  void Start() override;
  void Update() override;
  void OnTriggerExit(const Contact& contact) override;

 private:
  void Move(float speed);
  Ref<Rigidbody2D> rb_;
};

}  // namespace zz
