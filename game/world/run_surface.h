#pragma once
// The ground right under the player: stays where it was put, lets the doughjutsu ball drop through,
// and stops holding up anything but the player after the first touch.
#include "engine/physics/collider2d.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "game/run/run_ports.h"

namespace zz {

class RunSurface : public Component {
 public:
  Ref<RunPlayerControl> player;
  Vec2 ogPosition;
  Ref<Collider2D> coll;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Contact& contact) override;
};

}  // namespace zz
