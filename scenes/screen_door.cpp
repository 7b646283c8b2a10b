/*
 * Builds a two-leaf door on a canvas of its own. The element that fills the canvas carries the
 * Transition and both leaves, and BuildScreenDoor returns that element, not the canvas.
 */
#include "scenes/screen_door.h"

#include "engine/ui/canvas.h"
#include "game/run/transition.h"
#include "scenes/scene_kit.h"

namespace zz {

using namespace kit;

ObjectRef BuildCanvas(World& world, const char* name, int sortOrder) {
  ObjectRef c = world.CreateObject(name);
  c->AddComponent<Canvas>()->sortOrder = sortOrder;
  c->AddComponent<RectTransform>();
  return c;
}

ObjectRef BuildScreenDoor(World& world) {
  ObjectRef holder = BuildCanvas(world, "Screen Door Canvas", 100);
  holder->SetTag("Transition");
  ObjectRef door = UiFill(world, "Screen Door", holder);
  door->SetTag("Screendoor");
  auto t = door->AddComponent<Transition>();
  t->startPosition = {0.0f, 0.0f};
  t->endPosition = {0.0f, 1120.0f};
  t->moveTime = 0.45f;
  // Leaves 960 wide centred at -480 and 480 meet at x = 0 and together cover 1920 by 1080.
  ObjectRef left = UiObject(world, "Left", door, {0.5f, 0.5f}, {-480.0f, 0.0f}, {960.0f, 1080.0f});
  Image(left, "ui/door_left");
  ObjectRef right = UiObject(world, "Right", door, {0.5f, 0.5f}, {480.0f, 0.0f}, {960.0f, 1080.0f});
  Image(right, "ui/door_right");
  return door;
}

}  // namespace zz
