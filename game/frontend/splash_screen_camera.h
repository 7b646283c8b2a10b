#pragma once
// The title camera: after a short wait it pans from its start to its end point while the three
// layers slide down into place, then lets Zadoziz peek out and shows the tap-to-start prompt.
#include <array>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class Title;

class SplashScreenCamera : public Component {
 public:
  ObjectRef tapStart;
  ObjectRef title;  // the pan waits while it is hidden (during the splash)
  Ref<Title> titleScript;
  Vec2 startPos, endPos;
  float panCounter = 0.0f;
  float panTime = 3.0f;
  bool wait = true;
  bool finalLoc = false;
  float waitCounter = 0.0f;
  float waitTime = 1.0f;
  ObjectRef foreground, midground, background;
  std::array<Vec2, 3> startPositions{}, endPositions{};
  std::array<float, 3> yChanges{};

  void Start() override;
  void Update() override;

 private:
  std::array<ObjectRef, 3> Layers() const { return {foreground, midground, background}; }
};

}  // namespace zz
