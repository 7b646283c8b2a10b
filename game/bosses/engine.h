#pragma once
// The submarine's engine block at the stern, beside its propeller: it keeps an invulnerability clock
// that runs down to zero after each reset.
#include "engine/scene/component.h"

namespace zz {

class Engine : public Component {
 public:
  float vulnerableCounter = 0.0f;
  float vulnerableTime = 0.0f;
  ObjectRef player;
  ObjectRef propeller;

  void Start() override;
  void Update() override;
};

}  // namespace zz
