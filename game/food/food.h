#pragma once
// One piece of floating food (tag "Junk Food"): it drifts left at the level speed, bobbing at one of
// two flight heights, flies to the player once it has touched his magnet field, and leaves crumbs
// when eaten. What eating does to the player is on his side; special foods only carry their flags.
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"
#include "game/run/run_ports.h"

namespace zz {

class GameManager;

class Food : public Component {
 public:
  bool shield = false;
  bool magnet = false;
  bool jutsu = false;
  bool intro = false;  // copied from the food manager at spawn
  float leftBoundary = -13.0f;
  float startTime = 0.0f;  // game time it was enabled: the phase origin of the bob
  float low = 0.5f;
  float high = 3.6f;
  Ref<SceneryControl> setting;
  Prefab chunks;  // crumbs left when collected
  float speed = 0.0f;
  float floatSpeed = 0.6f;  // seconds from the lowest to the highest point
  float floatDistance = 0.25f;
  float minFloatY = 0.0f, maxFloatY = 0.0f, ogYPos = 0.0f;
  Ref<GameManager> gameManager;
  bool pigeonDonut = false;  // always flies high
  bool magnetized = false;
  float magnetSpeed = 14.0f;
  ObjectRef player;
  Ref<BuffetControl> buffet;

  static constexpr const char* kTag = "Junk Food";
  static constexpr float kFarLeft = -20.0f;

  void Initialize(Ref<GameManager> manager) { gameManager = manager; }
  void ToggleMagnetize(bool on) { magnetized = on; }
  bool GetShield() const { return shield; }
  bool GetMagnet() const { return magnet; }
  bool GetJutsu() const { return jutsu; }
  // Crumbs and removal; nothing is eaten by this alone.
  void Collect();
  // The eater's claim: true once per food, so two touches in one step feed him only once.
  bool TakeBite();
  bool Eaten() const { return eaten_; }
  // The bob's height at a time since the food was enabled.
  float BobHeight(float sinceStart) const;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(const Contact& contact) override;
  void OnTriggerExit(const Contact& contact) override;

 private:
  bool PlayerMagnetOn() const;
  void Remove();

  bool eaten_ = false;
  bool gone_ = false;
};

}  // namespace zz
