/*
 * Blends the screen image and the foreground sprites towards their slow-motion colours while
 * slowMo is set. StartSlowMo only resets the blend; Update advances it, and StopSlowMo restores
 * the foreground and switches the object off, which makes OnDisable clear the image.
 */
#include "game/player/slow_mo_screen.h"

#include "engine/render/sprite.h"
#include "engine/scene/world.h"

namespace zz {

namespace {

void TintTree(GameObject& o, Color c) {
  if (auto s = o.GetComponent<Sprite>()) s->color = c;
  for (size_t i = 0; i < o.childCount(); ++i)
    if (ObjectRef child = o.child(i)) TintTree(*child, c);
}

}  // namespace

void SlowMoScreen::Awake() {
  if (!img) img = gameObject().GetComponent<UiImage>();
}

void SlowMoScreen::StartSlowMo(float time) {
  slowMo = true;
  slowMoCounter = 0.0f;
  slowMoTime = time;
}

void SlowMoScreen::Collect() {
  // Searched again on each call, so foreground objects spawned during the blend are tinted too,
  // and are restored at the stop.
  if (!start && !preloaded) foregroundObjects = world().FindAllWithTag("Foreground");
}

void SlowMoScreen::Tint(Color c) {
  for (ObjectRef o : foregroundObjects)
    if (o) TintTree(*o, c);
}

void SlowMoScreen::Update() {
  if (!slowMo) return;
  // Unscaled, so the blend lasts slowMoTime real seconds however slow the game runs.
  slowMoCounter += time().unscaledDeltaTime();
  const float t = Progress(slowMoCounter, slowMoTime);
  Collect();
  Tint(Lerp(foregroundStartColor, foregroundEndColor, t));
  if (img) img->color = Lerp(screenStartColor, screenEndColor, t);
}

void SlowMoScreen::StopSlowMo() {
  if (!slowMo && !gameObject().activeSelf()) return;
  slowMo = false;
  Collect();
  Tint(foregroundStartColor);
  gameObject().SetActive(false);
}

void SlowMoScreen::OnDisable() {
  if (img) img->color = Color{screenStartColor.r, screenStartColor.g, screenStartColor.b, 0.0f};
}

}  // namespace zz
