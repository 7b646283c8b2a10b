/*
 * Blends the sprite over changeTime and then activates enableOther.
 */
#include "game/effects/enable_color_change.h"

#include "engine/render/sprite.h"
#include "engine/scene/world.h"

namespace zz {

void EnableColorChange::Reset() {
  changeCounter = 0.0f;
  if (auto sprite = gameObject().GetComponent<Sprite>()) sprite->color = startColor;
}

void EnableColorChange::Update() {
  changeCounter += time().deltaTime();
  if (auto sprite = gameObject().GetComponent<Sprite>())
    sprite->color = Lerp(startColor, endColor, Progress(changeCounter, changeTime));
  if (changeCounter < changeTime) return;
  // Reached on every frame after the blend, so enableOther comes back if it is hidden while this
  // object still updates.
  if (enableOther && !enableOther->activeSelf()) enableOther->SetActive(true);
}

}  // namespace zz
