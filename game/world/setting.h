#pragma once
// The look and speed of a level: up to six tiling layers, each sliding at the level speed times its
// own factor. The level run drives it through SceneryControl; a buffet scene holds one per round.
#include <array>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "game/run/run_ports.h"

namespace zz {

class BG_Scroller;

class Setting : public SceneryControl {
 public:
  // The level speed (world units per second) is read through speed(): the port's reader takes the name.
  bool underwater = false;
  ObjectRef foreground, midground, background, smallClouds, bigClouds, stars;
  float foregroundModifier = 1.0f;
  float midgroundModifier = 0.5f;
  float backgroundModifier = 0.25f;
  float smallCloudModifier = 0.12f;
  float bigCloudModifier = 0.08f;
  float starModifier = 0.03f;
  std::vector<ObjectRef> fadeInObjs, fadeOutObjs;
  ObjectRef floorReEnable;  // activated when this setting is switched off

  // SceneryControl.
  void SetSpeed(float changeSpeed) override;
  float speed() const override { return speed_; }
  void StopAll() override;

  void UpdateSpeeds();
  // The running ground's current speed (0 without a foreground layer).
  float GetCurrSpeed() const;
  void SetFade(float r, float g, float b, float a, bool fadeIn);

  void Start() override;
  void OnDisable() override;

 private:
  float speed_ = 0.0f;
  // The present layers' scrollers with their factors (empty handles for missing layers).
  std::array<std::pair<Ref<BG_Scroller>, float>, 6> Layers() const;
};

}  // namespace zz
