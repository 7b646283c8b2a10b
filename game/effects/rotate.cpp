#include "game/effects/rotate.h"

#include <cmath>

#include "engine/scene/world.h"

namespace zz {

void Rotate::Update() {
  GameObject& o = gameObject();
  // Kept within one turn so a spinner left running for hours does not lose precision.
  o.SetLocalRotation(std::fmod(o.localRotation() + rotationSpeed * time().deltaTime(), 360.0f));
}

}  // namespace zz
