/*
 * Pans the backdrop from its layout position to the mirrored one and starts over. Enabling resets
 * the pan and flashes to white, disabling flashes to clear, both through the same flash object.
 */
#include "game/player/jutsu_screen.h"

#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/effects/quick_flash.h"

namespace zz {

void JutsuScreen::Awake() {
  startPos = Position();
  // Mirrored about x 0: a start at 300 ends at -300, and a quarter of panTime places it at 150.
  endPos = {-startPos.x, startPos.y};
}

void JutsuScreen::Start() {
  if (bgColor.empty()) return;
  if (auto img = gameObject().GetComponent<UiImage>()) img->picture = bgColor;
}

void JutsuScreen::OnEnable() {
  Flash(Color::White(), kFlashInTime);
  panCounter = 0.0f;
  Place(startPos);
}

void JutsuScreen::Update() {
  panCounter += time().deltaTime();
  // Without a pan time it simply stands at its start.
  float t = panTime > 0.0f ? panCounter / panTime : 0.0f;
  // The wrap drops any excess time, so each pass begins exactly at startPos.
  if (t >= 1.0f) {
    panCounter = 0.0f;
    t = 0.0f;
  }
  Place(Lerp(startPos, endPos, t));
}

void JutsuScreen::OnDisable() { Flash(Color::Clear(), kFlashOutTime); }

// Place makes the same choice between anchored and local position, so the values read here can be
// written back.
Vec2 JutsuScreen::Position() const {
  if (auto rt = gameObject().GetComponent<RectTransform>()) return rt->anchoredPosition();
  return gameObject().localPosition();
}

void JutsuScreen::Place(Vec2 at) {
  if (auto rt = gameObject().GetComponent<RectTransform>())
    rt->SetAnchoredPosition(at);
  else
    gameObject().SetLocalPosition(at);
}

void JutsuScreen::Flash(Color end, float seconds) {
  if (!jutsuFlash) return;
  if (auto flash = jutsuFlash->GetComponent<QuickFlash>()) {
    flash->endColor = end;
    flash->flashTime = seconds;
  }
  // Re-activating restarts the flash from its start colour.
  jutsuFlash->SetActive(false);
  jutsuFlash->SetActive(true);
}

}  // namespace zz
