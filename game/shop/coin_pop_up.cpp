/*
 * Ages the object on scaled time, blends its graphics by the share of life spent and lifts it at a
 * steady speed until that share reaches 1.
 */
#include "game/shop/coin_pop_up.h"

#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_graphic.h"

namespace zz {

void CoinPopUp::Update() {
  float dt = time().deltaTime();
  liveTimer += dt;
  // After 0.2 s of a 0.8 s life this is 0.25; a life of zero or less gives 1, so the first update
  // removes the object.
  float t = liveTime <= 0.0f ? 1.0f : liveTimer / liveTime;
  for (const Ref<UiGraphic>& g : gameObject().GetComponents<UiGraphic>()) g->color = Lerp(startColor, endColor, t);
  if (auto rt = gameObject().GetComponent<RectTransform>())
    rt->SetAnchoredPosition(rt->anchoredPosition() + Vec2{0.0f, moveSpeed * dt});
  else
    gameObject().Translate({0.0f, moveSpeed * dt});
  if (t >= 1.0f) world().Destroy(object());
}

}  // namespace zz
