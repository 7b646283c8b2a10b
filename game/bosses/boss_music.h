#pragma once
// A boss that brings its own music: the level's track fades over to it when the boss arrives.
#include "engine/scene/component.h"

namespace zz {

class BossMusic : public Component {
 public:
  int track = -1;
  void Start() override;
};

}  // namespace zz
