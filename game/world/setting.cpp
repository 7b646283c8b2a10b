/*
 * Turns one level speed into a speed per layer: Layers pairs each layer's scroller with its
 * factor, and UpdateSpeeds and StopAll walk that list. It also tints objects for a fade and brings
 * a floor back when the setting is switched off.
 */
#include "game/world/setting.h"

#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"
#include "game/world/bg_scroller.h"

namespace zz {

// Looked up afresh on each call, so a replaced layer object is picked up at the next speed change
// or stop.
std::array<std::pair<Ref<BG_Scroller>, float>, 6> Setting::Layers() const {
  auto scroller = [](ObjectRef o) { return o ? o->GetComponent<BG_Scroller>() : Ref<BG_Scroller>{}; };
  return {{{scroller(foreground), foregroundModifier},
           {scroller(midground), midgroundModifier},
           {scroller(background), backgroundModifier},
           {scroller(smallClouds), smallCloudModifier},
           {scroller(bigClouds), bigCloudModifier},
           {scroller(stars), starModifier}}};
}

void Setting::SetSpeed(float changeSpeed) {
  speed_ = changeSpeed;
  UpdateSpeeds();
}

void Setting::UpdateSpeeds() {
  // At level speed 8 the default factors give the midground 4 and the background 2.
  for (const auto& [layer, modifier] : Layers())
    if (layer) layer->SetSpeed(speed_ * modifier);
}

// Leaves speed_ alone, so speed() still reports the level speed after a stop, while GetCurrSpeed
// reads what the foreground really does.
void Setting::StopAll() {
  for (const auto& entry : Layers())
    if (entry.first) entry.first->Stop();
}

float Setting::GetCurrSpeed() const {
  if (!foreground) return 0.0f;
  Ref<BG_Scroller> s = foreground->GetComponent<BG_Scroller>();
  return s ? s->GetScrollSpeed() : 0.0f;
}

void Setting::SetFade(float r, float g, float b, float a, bool fadeIn) {
  const Color c{r, g, b, a};
  const std::vector<ObjectRef> objects = fadeIn ? fadeInObjs : fadeOutObjs;  // activation may run hooks
  for (ObjectRef o : objects) {
    if (!o) continue;
    if (!o->activeSelf()) o->SetActive(true);
    // The first match wins: the object's own sprite, then its interface image, then the sprites
    // below it.
    if (Ref<Sprite> s = o->GetComponent<Sprite>()) {
      s->color = c;
    } else if (Ref<UiImage> img = o->GetComponent<UiImage>()) {
      img->color = c;
    } else {
      // A layer object holds its tile copies as children.
      for (Ref<Sprite> child : o->GetComponentsInChildren<Sprite>()) child->color = c;
    }
  }
}

void Setting::Start() { UpdateSpeeds(); }

void Setting::OnDisable() {
  // Not while the scene is being torn down: the floor goes with it.
  if (gameObject().pendingRemoval()) return;
  // A floor already on its way out must not be activated again.
  if (floorReEnable && !floorReEnable->pendingRemoval()) floorReEnable->SetActive(true);
}

}  // namespace zz
