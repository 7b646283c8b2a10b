#pragma once
// A rider that comes up from behind: stops at leftStop, backs off to revStop revving, then charges
// forward along the water and is gone past x = 25. The horse variant rears ("Readying") first.
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "game/enemies/roster_links.h"

namespace zz {

class JetSki : public Component {
 public:
  static constexpr float kGoneX = 25.0f;

  float scrollSpeed = 0.0f;
  Vec2 leftStop, revStop;
  bool stay = true;
  bool rev = false;
  float attackSpeed = 0.0f, stopSpeed = 0.0f, revSpeed = 0.0f;
  float stopFactor = 1.0f, revFactor = 0.3f, attackFactor = 2.0f;
  bool horse = false;
  bool instant = false;  // both stops are where it appears
  int soundEffectIndex = -1;

  void Start() override;
  void Update() override;

 private:
  RosterLinks links_;
};

}  // namespace zz
