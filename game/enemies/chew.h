#pragma once
// A chewing figure in the background: plays "Chew" once every chewTime seconds.
#include "engine/scene/component.h"

namespace zz {

class Chew : public Component {
 public:
  float chewCounter = 0.0f;
  float chewTime = 2.0f;

  void Update() override;
};

}  // namespace zz
