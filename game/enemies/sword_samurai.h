#pragma once
// A sword fighter that stands its ground and slashes once the player comes close (its DetectPlayer
// child tells it): the sword's hit area is live only inside the slash window.
#include "engine/scene/component.h"
#include "game/enemies/roster_links.h"

namespace zz {

class SwordSamurai : public Component {
 public:
  static constexpr int kSlashSound = 35;
  static constexpr float kSlashSoundDelay = 0.15f;
  static constexpr int kWarCrySound = 76;
  static constexpr const char* kSlashState = "Slash";

  bool barb = false;  // the barbarian, who shouts as he swings
  float startPercent = 0.3f, endPercent = 0.7f;  // of the slash animation
  bool slashed = false;
  bool slashing = false;
  float slashCounter = 0.0f, slashTime = 0.0f, delaySlashTime = 0.0f;
  ObjectRef swordHit;  // child hit area, inactive outside the window

  void Slash();

  void Start() override;
  void Update() override;

 private:
  RosterLinks links_;
  bool swordOn_ = false;
};

}  // namespace zz
