#pragma once
// Vuvi's final fall: flung across the screen while everything else winds down; where he lands the
// closing cutscene starts, or, while it does not exist, the level clears.
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"

namespace zz {

class GameManager;

class VuviDeath2 : public Component {
 public:
  static constexpr int kThudSound = 14;

  Vec2 initialForce{250.0f, 500.0f};
  Prefab cutscene;
  Ref<GameManager> gameManager;
  ObjectRef setting, player;

  void Start() override;
  void OnCollisionEnter(const Contact& contact) override;
  void OnTriggerEnter(const Contact& contact) override;

 private:
  void Land(const Contact& contact);
  bool landed_ = false;
};

}  // namespace zz
