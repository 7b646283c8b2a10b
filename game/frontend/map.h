#pragma once
// The travel map: Zadoziz's figure walks from the spot of the level before to the spot of the level
// he travels to, while that zone's enemy marker waits ahead of him (or runs off on the levels that
// end a stretch); once he arrives the continue prompt shows and MoveOn plays the level.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class Transition;

class Map : public Component {
 public:
  ObjectRef skipButton, continueText;
  float delayCounter = 0.0f;
  float delayTime = 0.5f;
  Ref<Transition> transition;
  bool mapMoveDone = false;
  Vec2 defaultPos, darorov, rovavov, ravuzerurar, vuviPos;
  Vec2 targetPos;
  float mapSpeed = 3000.0f;
  bool fadeIn = false;
  std::vector<ObjectRef> fadeInObjs;
  float fadeCounter = 0.0f;
  float fadeTime = 0.4f;
  bool moving = true;
  ObjectRef zadoziz, currEnemy, truck, sub, barb, vuvi;
  ObjectRef levelSpots;
  Vec2 subOffset{0.0f, -30.0f};
  std::vector<Vec2> levelPos;
  int currLevel = 0;
  float moveSpeed = 300.0f;

  float runOff = 100.0f;  // how far right a marker that leaves runs

  // The map's own position for a level's area, and the marker group: 0 truck, 1 sub, 2 barb, 3 Vuvi.
  Vec2 AreaOf(int level) const;
  static int EnemyOf(int level);
  // The levels on which the marker runs off instead of waiting, and those on which the map pans.
  static bool MarkerLeaves(int level);
  static bool MapPans(int level);
  static int SceneFor(int level) { return level + 2; }

  void SetNextLevel(int nextLevel) { currLevel = nextLevel; }
  void SetMoving(bool move) { moving = move; }
  void SetFadeIn(bool fade) { fadeIn = fade; }
  void MoveOn();
  void Reset();
  bool arrived() const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SetLocations();
  void Move(float dt);
  void MoveMap(float dt);
  void FadeIn(float dt);
  void CheckMapPos();
  void CheckEnemy();
  Vec2 Spot(int i) const;
  Vec2 MarkerTarget() const;
};

}  // namespace zz
