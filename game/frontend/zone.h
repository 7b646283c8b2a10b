#pragma once
// A panel that fades in each time it opens: its fade images blend from one colour to another, and
// what belongs to the finished panel (its close button, arrows, counters) shows only once the fade
// has ended. Cloud spawners on the same object start with it.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class Zone : public Component {
 public:
  bool fadeDone = false;
  float fadeCounter = 0.0f;
  float fadeTime = 0.4f;  // at or below zero the panel is there at once
  Color startColor{0.0f, 0.0f, 0.0f, 1.0f};
  Color endColor{0.0f, 0.0f, 0.0f, 0.0f};
  std::vector<ObjectRef> fadeObjects;
  std::vector<ObjectRef> turnOnObjects;
  ObjectRef close, leftArrow, rightArrow, donutCounter;

  void Update() override;
  void OnDisable() override;

 private:
  void Tint(Color c);
  void ShowFinished(bool on);
};

}  // namespace zz
