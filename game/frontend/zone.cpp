/*
 * Update advances the blend until its share reaches 1, reveals the finished parts once and then
 * idles; OnDisable rewinds the counter, the colours and those parts for the next opening.
 */
#include "game/frontend/zone.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"
#include "game/world/cloud_spawning.h"

namespace zz {

void Zone::Tint(Color c) {
  for (ObjectRef o : fadeObjects)
    if (auto img = o ? o->GetComponent<UiImage>() : Ref<UiImage>{}) img->color = c;
}

void Zone::ShowFinished(bool on) {
  for (ObjectRef o : turnOnObjects)
    if (o) o->SetActive(on);
  for (ObjectRef o : {close, rightArrow, donutCounter})
    if (o) o->SetActive(on);
}

void Zone::Update() {
  if (fadeDone) return;
  fadeCounter += time().deltaTime();
  // With fadeTime 0.4 and fadeCounter 0.1 the share is 0.25; a fadeTime of zero skips the
  // division.
  const float t = fadeTime > 0.0f ? std::min(fadeCounter / fadeTime, 1.0f) : 1.0f;
  Tint(Lerp(startColor, endColor, t));
  if (t < 1.0f) return;
  ShowFinished(true);
  fadeDone = true;
  for (const Ref<CloudSpawning>& clouds : gameObject().GetComponents<CloudSpawning>())
    if (clouds) clouds->SetEnabled(true);
  world().trace().Emit("zone-faded", {{"panel", gameObject().name()}});
}

void Zone::OnDisable() {
  fadeCounter = 0.0f;
  Tint(startColor);
  ShowFinished(false);
  fadeDone = false;
}

}  // namespace zz
