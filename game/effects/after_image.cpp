/*
 * Spawns the template at the figure's position, then lays the requested look over it. Parts the
 * template lacks are skipped, except the Animator, which is added when a set is asked for. The
 * result is empty if nothing could be spawned.
 */
#include "game/effects/after_image.h"

#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "game/effects/fade_away.h"

namespace zz {

ObjectRef SpawnAfterImage(World& world, const Prefab& afterImage, const GameObject& figure, const AfterImageLook& look) {
  if (!afterImage) return {};
  ObjectRef image = world.Spawn(afterImage, figure.position());
  if (!image) return {};
  image->SetLocalScale(figure.lossyScale());
  if (auto s = image->GetComponent<Sprite>()) {
    auto own = figure.GetComponent<Sprite>();
    // The requested picture comes first, then the figure's current one, then the template's own.
    s->picture = !look.picture.empty() ? look.picture : own ? own->picture : s->picture;
    s->flipX = look.flipX;
  }
  if (!look.animationSet.empty()) {
    auto anim = image->GetComponent<Animator>();
    if (!anim) anim = image->AddComponent<Animator>();
    anim->SetSet(look.animationSet);
  }
  if (look.life > 0.0f)
    if (auto fade = image->GetComponent<FadeAway>()) fade->fadeTime = look.life;
  return image;
}

}  // namespace zz
