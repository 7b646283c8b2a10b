#pragma once
// The training dummy that the scroll weapon turns enemies into: a kunai that hits it is spent, it
// says so with a thud and a wobble, and it never dies.
#include "engine/scene/component.h"
#include "game/run/run_ports.h"

namespace zz {

class Dummy : public Component {
 public:
  static constexpr int kHitSound = 5;
  Ref<OptionsControl> options;

  void Start() override;
  void OnTriggerEnter(const Contact& contact) override;
};

}  // namespace zz
