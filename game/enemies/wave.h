#pragma once
// A tidal wave that rolls in with the water, its crest rising over timeToMax and then heaving. The
// doughjutsu ball passes through it.
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/component.h"
#include "game/enemies/roster_links.h"

namespace zz {

class Wave : public Component {
 public:
  static constexpr int kStartSound = 57;
  static constexpr float kCrestStart = 1.2f;

  float stallCounter = 0.0f, stallTime = 0.0f;
  float gameOverSpeed = -3.0f;
  float waveSpeed = 0.0f;
  ObjectRef waveTop, waveMiddle, waveBottom;
  float maxYChange = 2.4f;
  float timeToMax = 1.5f;
  float liveTime = 0.0f;
  float maxYScaleMiddle = 2.0f;
  float ogYScaleMiddle = 1.0f;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(const Contact& contact) override;
  void OnTriggerExit(const Contact& contact) override;

 private:
  void Move(float vx);
  RosterLinks links_;
  Ref<Rigidbody2D> body_;
};

}  // namespace zz
