#pragma once
// A ghost copy of a figure where it stands, made from an afterimage template that fades itself out
// (its FadeAway): the run's player and the hub's Zadoziz leave them on jumps and throws.
#include <string>

#include "engine/scene/prefab.h"

namespace zz {

class World;
class GameObject;

struct AfterImageLook {
  std::string picture;       // empty: the picture the figure shows now
  bool flipX = false;
  std::string animationSet;  // empty: a still picture; else the copy keeps playing this set
  float life = 0.0f;         // seconds of fading; 0 keeps the template's
};

ObjectRef SpawnAfterImage(World& world, const Prefab& afterImage, const GameObject& figure, const AfterImageLook& look);

}  // namespace zz
