#pragma once
// The hurt box of an ordinary enemy (the child tagged "EnemyHurtBox"): what hits it, how it dies and
// what it leaves behind. It also removes the enemy once it leaves the play area.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/prefab.h"

namespace zz {

class GameManager;

class EnemyHealth : public Component {
 public:
  static constexpr float kMinX = -25.0f;
  static constexpr float kMaxX = 25.0f;
  static constexpr float kDummyScale = 5.0f;
  static constexpr float kHitStop = 0.025f;

  bool tutorial = false;
  Prefab tutorialDonut;
  Ref<GameManager> gameManager;
  int deathType = 0;  // used when the substitution decoy kills it
  bool deflects = false;
  Prefab deathAnim;
  Prefab deathAnim2;
  std::vector<Prefab> explosions;
  std::vector<Prefab> underwaterExplosions;
  Prefab transformSmoke;
  Prefab dummy;

  // 0: normal, 1: explosive, 2: turned into the dummy. Anything else dies as normal.
  void Die(int type);
  bool IsDead() const { return dead_; }

  void Start() override;
  void Update() override;
  void OnTriggerEnter(const Contact& contact) override;
  void OnTriggerExit(const Contact& contact) override;

 private:
  ObjectRef Root() const;
  void SpawnEffect(const Prefab& effect, Vec2 at, float scale, bool takeFlip);

  bool dead_ = false;
  const char* cause_ = nullptr;  // what the next Die() is traced as; a screen clear when unset
};

}  // namespace zz
