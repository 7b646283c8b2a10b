/*
 * Makes the recipes for the player's brief visual effects; nothing appears in the world until a
 * caller spawns the returned Prefab. The frame-animated ones go through OneShot, which takes the
 * name, first picture, animation set, order and tint, while AfterImage and JumpIndicator assemble
 * their own components. Build steps hold copies of their arguments, so a Prefab can be kept and
 * spawned again long after the call that made it.
 */
#include "scenes/player_effects.h"

#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/effects/auto_destroy_animation.h"
#include "game/effects/fade_away.h"
#include "game/effects/scale_over_time.h"

namespace zz::effects {

namespace {
constexpr int kLayer = 0;
constexpr float kAfterImageFade = 0.35f;
constexpr Color kAfterImageTint{0.75f, 0.85f, 1.0f, 0.6f};
constexpr float kIndicatorSize = 96.0f;
constexpr Vec2 kIndicatorGrowth{0.7f, 1.2f};  // scale at the tap and when gone
constexpr float kIndicatorLife = 0.45f;
}  // namespace

Prefab OneShot(std::string name, std::string picture, std::string set, int order, Color tint) {
  Prefab p;
  p.name = std::move(name);
  p.build = [picture = std::move(picture), set = std::move(set), order, tint](GameObject& o) {
    auto s = o.AddComponent<Sprite>();
    s->picture = picture;
    s->color = tint;
    s->sortingLayer = kLayer;
    s->sortingOrder = order;
    o.AddComponent<Animator>()->SetSet(set);
    // The frames fade by themselves; the effect keeps its tint to the end.
    auto done = o.AddComponent<AutoDestroyAnimation>();
    done->startColor = tint;
    done->endColor = tint;
  };
  return p;
}

// The order is fixed at 30 here; CloudPuff plays the same frames at an order the caller picks.
Prefab Smoke() { return OneShot("Smoke", "world/common/smoke_0", "effects/smoke", 30); }

// No picture is set, so whoever spawns it has to give the sprite the one to leave behind. The
// start and end colours share red, green and blue: only alpha changes, from 0.6 to 0 in 0.35 s.
Prefab AfterImage(int order) {
  Prefab p;
  p.name = "After Image";
  p.build = [order](GameObject& o) {
    auto s = o.AddComponent<Sprite>();
    s->sortingLayer = kLayer;
    s->sortingOrder = order;
    s->color = kAfterImageTint;
    auto fade = o.AddComponent<FadeAway>();
    fade->nonWhite = true;
    fade->ogColor = kAfterImageTint;
    fade->endColor = {kAfterImageTint.r, kAfterImageTint.g, kAfterImageTint.b, 0.0f};
    fade->fadeTime = kAfterImageFade;
    fade->fading = true;
  };
  return p;
}

Prefab LandPuff(int order, Color tint) { return OneShot("Land Puff", "world/common/land_0", "effects/land", order, tint); }

Prefab JumpRing(int order, Color tint, float scale) {
  Prefab p = OneShot("Jump Ring", "world/common/jumpring_0", "effects/jumpring", order, tint);
  // The scale goes on the Prefab's pose rather than into the build step, so OneShot needs no scale
  // argument. With 1.4 the ring is 40 percent wider than with 1.0.
  p.pose.scale = {scale, scale};
  return p;
}

Prefab KunaiHit(int order) { return OneShot("Hit Effect", "weapons/kunai/hit_0", "weapons/kunai_hit", order); }

Prefab KunaiDeflect(int order) {
  Prefab p = OneShot("Deflect Effect", "weapons/shuriken/hit_0", "weapons/shuriken_hit", order,
                     Color{1.0f, 0.95f, 0.7f, 1.0f});
  p.pose.scale = {0.6f, 0.6f};
  return p;
}

Prefab WaterHit(int order) {
  return OneShot("Water Hit", "world/common/land_0", "effects/land", order, Color{0.6f, 0.85f, 1.0f, 1.0f});
}

Prefab CloudPuff(int order) { return OneShot("Cloud Puff", "world/common/smoke_0", "effects/smoke", order); }

Prefab JumpIndicator(std::string name, std::string picture) {
  Prefab p;
  p.name = std::move(name);
  p.build = [picture = std::move(picture)](GameObject& o) {
    auto rt = o.AddComponent<RectTransform>();
    rt->SetSizeDelta({kIndicatorSize, kIndicatorSize});
    auto img = o.AddComponent<UiImage>();
    img->picture = picture;
    // The icon appears right where the finger is, so it must not take touches meant for the
    // controls.
    img->raycastTarget = false;
    auto fade = o.AddComponent<FadeAway>();
    fade->fadeTime = kIndicatorLife;
    fade->fading = true;
    auto grow = o.AddComponent<ScaleOverTime>();
    grow->ogScale = {kIndicatorGrowth.x, kIndicatorGrowth.x};
    grow->targetScale = {kIndicatorGrowth.y, kIndicatorGrowth.y};
    // Equal to the fade time, so the icon reaches full size just as it vanishes: 96 x 0.7 = 67
    // wide at the tap, 96 x 1.2 = 115 at the end.
    grow->scaleTime = kIndicatorLife;
  };
  return p;
}

}  // namespace zz::effects
