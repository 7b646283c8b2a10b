/*
 * Fixes its target and schedules its own removal once at start, then glides toward the target
 * without overshooting; the lifetime ends it, not the arrival.
 */
#include "game/world/cloud.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"

namespace zz {

void Cloud::Start() {
  GameObject& o = gameObject();
  if (Ref<UiImage> img = o.GetComponent<UiImage>()) img->color = Color::White();
  if (Ref<Sprite> s = o.GetComponent<Sprite>()) s->color = Color::White();
  targetDestination = o.localPosition() + Vec2{targetX, 0.0f};

  float life = 0.0f;
  if (Ref<Animator> a = o.GetComponent<Animator>()) {
    float length = a->StateLength();
    if (std::isfinite(length) && length > 0.0f) life = length;  // a frozen animation never ends
  }
  // A 1.5 second animation with a delay of 0.5 lives 2 seconds; without a usable animation only
  // the delay counts.
  life += std::max(delay, 0.0f);
  world().Destroy(object(), life);
}

void Cloud::Update() {
  GameObject& o = gameObject();
  o.SetLocalPosition(MoveTowards(o.localPosition(), targetDestination, std::max(speed, 0.0f) * time().deltaTime()));
}

}  // namespace zz
