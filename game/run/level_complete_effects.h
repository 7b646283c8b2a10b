#pragma once
// The level-complete banner: after a short pause the cleared sound plays, a white flash fades off the
// banner, the victory text shrinks into place and an echo of it swells back out and vanishes.
#include "engine/scene/component.h"
#include "game/run/run_ports.h"

namespace zz {

class LevelCompleteEffects : public Component {
 public:
  static constexpr int kClearedSound = 33;

  bool buffet = false;
  bool soundPlayed = false;
  ObjectRef goldDonutsParticles, pinkDonutsParticles;
  float pauseCounter = 0.0f, pauseTime = 0.15f;
  ObjectRef victoryText;
  Vec2 ogVictoryScale{1.6f, 1.6f}, endVictoryScale{1.0f, 1.0f};
  float victoryShrinkCounter = 0.0f, victoryShrinkTime = 0.25f;
  ObjectRef victoryAfterImage;
  float afterImageCounter = 0.0f, afterImageTime = 0.35f;
  ObjectRef flash;  // an image over the banner
  Color ogFlashColor{1.0f, 1.0f, 1.0f, 0.9f}, endFlashColor{1.0f, 1.0f, 1.0f, 0.0f};
  float flashCounter = 0.0f, flashTime = 0.4f;
  Ref<OptionsControl> options;

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void SetFlash(Color c);
};

}  // namespace zz
