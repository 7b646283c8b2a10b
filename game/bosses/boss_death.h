#pragma once
// The death sequence of a boss: blasts that come faster and faster while the world slows to a stop and
// the player jogs into place, then the final blast and the hand-over to the story cutscene, or, for a
// grey or buffet defeat (or while a fight has no cutscene), the level's clear.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/prefab.h"

namespace zz {

class GameManager;
class RazEveza;
class SceneryControl;
class WhiteFlash;

class BossDeath : public Component {
 public:
  bool muteComplete = false;
  bool changesBG = false;
  bool grey = false;
  ObjectRef bossZirovir;
  Prefab greyDeath;
  ObjectRef flashObject;
  Prefab spawnOnDeath;
  Prefab cutscene;
  Prefab zirovir;
  ObjectRef sushiVav;  // its sprite flips at every blast
  Prefab darorovDeath;
  Ref<GameManager> gameManager;
  ObjectRef player;
  Ref<SceneryControl> setting;
  Vec2 ogPosition;
  Vec2 targetPosition;
  float playerOgX = 0.0f;
  float playerTargetX = 0.0f;
  float ogSpeed = 0.0f;
  std::vector<Prefab> explosions;
  float explosionsOffset = 1.0f;
  float boomCounter = 0.0f;
  float boomTime = 0.0f;
  float explodingCounter = 0.0f;
  float explodingTime = 3.0f;
  Prefab nuke;
  float ogBoomTime = 0.1f;
  Ref<WhiteFlash> whiteFlash;

  void SetGrey(bool isGrey) { grey = isGrey; }
  void Nuke();
  void Explode(float t, float dt);
  void UpdateBG(float t);
  void UpdatePlayer(float t);
  void Move(float t);
  bool Done() const { return nuked_; }

  void Start() override;
  void Update() override;

 private:
  Ref<RazEveza> Raz() const;

  bool nuked_ = false;
  bool jogging_ = false;
};

}  // namespace zz
