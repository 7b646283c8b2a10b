#pragma once
// The title screen: three lanes of snacks drift across it, now and then a running Zadoziz crosses
// instead, and the peekaboo Zadoziz pops up whenever the screen is free of him again. A tap on the
// start button closes the screen door toward the first level (first start) or the hub.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/prefab.h"
#include "engine/ui/button.h"

namespace zz {

class Transition;
class PreferenceStore;

class Title : public Component {
 public:
  static constexpr int kHubScene = 1;
  static constexpr int kFirstLevelScene = 38;
  static constexpr float kMinSpawnRate = 0.05f;  // a rate at or below 0 would spawn every frame

  Ref<Button> startButton;
  ObjectRef zadozizPeekaboo;  // carries an Animator with "Appear" and "Disappear"
  float minZadoziz = 6.0f;
  float maxZadoziz = 10.0f;
  float zadozizCounter = 0.0f;
  float zadozizTime = 6.0f;
  ObjectRef currentZadoziz;
  Prefab leftZadoziz, rightZadoziz;
  std::vector<Prefab> flyObjects, leftTitleObjects, rightTitleObjects;
  Vec2 velocity{2.0f, 0.0f};
  float ogSpawnRate = 2.0f;
  float ogFlySpawnRate = 3.0f;
  float flySpawnRate = 0.0f, rightSpawnRate = 0.0f, leftSpawnRate = 0.0f;
  float flySpawnCounter = 0.0f, rightSpawnCounter = 0.0f, leftSpawnCounter = 0.0f;
  float spawnRateRange = 0.5f;
  Vec2 areaHalfSize{14.0f, 8.0f};  // the title's area around its own position; what leaves it goes

  // Where a tap leads: the hub once the opening tutorial is done, else the first level.
  static int StartScene(const PreferenceStore& prefs);

  void TapToStart();
  void Peakaboo();
  void FlySpawn();
  void LeftSpawn();
  void RightSpawn();

  int liveObjects() const { return static_cast<int>(movers_.size()); }

  void Start() override;
  void Update() override;

 private:
  struct Mover {
    ObjectRef object;
    Vec2 velocity;
    bool zadoziz = false;
  };
  float DrawRate(float og);
  void Launch(ObjectRef o, Vec2 v, bool zadoziz);
  void SideSpawn(const Prefab& runner, const std::vector<Prefab>& objects, Vec2 v);

  Ref<Transition> transition_;
  std::vector<Mover> movers_;
};

}  // namespace zz
