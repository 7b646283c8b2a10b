/*
 * Turns the area's shares of the screen into a position and a size once, at start; a later change
 * of screen size is not followed.
 */
#include "game/player/screen_area.h"

#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace zz {

void ScreenArea::Start() {
  const Screen& screen = world().screen();
  gameObject().SetPosition({xPosPerc * screen.width, yPosPerc * screen.height});
  if (auto rect = gameObject().GetComponent<RectTransform>())
    rect->SetSizeDelta({widthPerc * screen.width * kInset, heightPerc * screen.height * kInset});
}

}  // namespace zz
