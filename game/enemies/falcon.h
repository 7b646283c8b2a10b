#pragma once
// The falcon: flies in to enterPos, waits, screeches and dives at the player's spot, then climbs
// away to exitPos and is gone. After a game over it turns to its exit at once.
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "game/enemies/roster_links.h"

namespace zz {

class Falcon : public Component {
 public:
  static constexpr int kDiveSound = 52;

  float scrollSpeed = 0.0f;
  bool lastAnim = false;  // "Falcon" played once it crossed x = 0
  float pauseTime = 0.5f;
  Vec2 targetPos, enterPos, exitPos;
  float nothingCounter = 0.0f, nothingTime = 0.0f;
  int phase = 0;
  float moveSpeed = 0.0f, enterSpeed = 0.0f, attackSpeed = 0.0f, exitSpeed = 0.0f;
  float enterFactor = 1.0f, attackFactor = 2.0f, exitFactor = 1.5f;

  bool DoNothing(float time);
  void IncPhase();

  void Start() override;
  void Update() override;

 private:
  void Play(const char* state);
  RosterLinks links_;
};

}  // namespace zz
