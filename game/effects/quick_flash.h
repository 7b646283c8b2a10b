#pragma once
// A one-off image flash in real time (it runs while the game is paused); the object hides when done.
// A full-screen flash becomes a short dim when the player asked for reduced flashing.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class QuickFlash : public Component {
 public:
  float flashCounter = 0.0f;
  float flashTime = 0.0f;
  Color startColor;
  Color endColor;
  bool fullScreen = false;
  static constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.35f};

  // The colours this flash plays with: a dim instead of a bright flash when reduced.
  Color From() const { return reduced_ ? kDim : startColor; }
  Color To() const { return reduced_ ? Color{0.0f, 0.0f, 0.0f, 0.0f} : endColor; }

  void OnEnable() override;
  void Update() override;

 private:
  bool reduced_ = false;
};

}  // namespace zz
