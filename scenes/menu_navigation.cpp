/*
 * Creates the focus ring hidden and hands it, with the back handler, to a navigator on the same
 * canvas.
 */
#include "scenes/menu_navigation.h"

#include "scenes/scene_kit.h"
#include "scenes/screen_door.h"

namespace zz {

Ref<MenuNavigator> BuildMenuNavigator(World& world, std::function<bool()> onBack) {
  ObjectRef canvas = BuildCanvas(world, "Focus Canvas", 90);
  ObjectRef ring = kit::UiObject(world, "Focus Ring", canvas, {0.0f, 0.0f}, {0.0f, 0.0f}, {100.0f, 100.0f});
  auto img = kit::Image(ring, "ui/focus_ring");
  // The ring must not catch clicks meant for the button it surrounds.
  img->raycastTarget = false;
  ring->SetActive(false);
  auto nav = canvas->AddComponent<MenuNavigator>();
  nav->ring = ring;
  nav->onBack = std::move(onBack);
  return nav;
}

}  // namespace zz
