#pragma once
// A template: a function that builds an object tree under a given root, and the pose the template has
// in its scene. A component field that holds a template holds a Prefab.
#include <functional>
#include <string>

#include "engine/scene/game_object.h"

namespace zz {

struct Prefab {
  std::string name;
  std::function<void(GameObject& root)> build;
  Pose pose;              // the template's own pose
  bool active = true;     // the template root's active flag

  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace zz
