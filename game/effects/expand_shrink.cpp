/*
 * Holds the object at zero scale for delayTime, then moves it towards ogScale or back to zero.
 */
#include "game/effects/expand_shrink.h"

#include "engine/scene/world.h"

namespace zz {

// Has to be read before OnEnable zeroes the scale, or there would be no size to grow to.
void ExpandShrink::Awake() { ogScale = gameObject().localScale(); }

void ExpandShrink::OnEnable() {
  gameObject().SetLocalScale({0.0f, 0.0f});
  expand = true;
  delayCounter = 0.0f;
}

void ExpandShrink::Update() {
  float dt = time().deltaTime();
  if (delayCounter < delayTime) {
    delayCounter += dt;
    return;
  }
  GameObject& o = gameObject();
  o.SetLocalScale(MoveTowards(o.localScale(), expand ? ogScale : Vec2{}, speed * dt));
}

}  // namespace zz
