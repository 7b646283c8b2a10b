#pragma once
// What the shop's panels and gifts stand in during tests: a recording options manager and a canvas.
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/recording_options.h"

namespace zz::test {

// The object tagged "Options Manager" with a stand-in that records the sound slots asked for.
inline Ref<RecordingOptions> AddRecordingOptions(World& world) {
  ObjectRef o = world.CreateObject("Options");
  o->SetTag("Options Manager");
  return o->AddComponent<RecordingOptions>();
}

// A screen-space canvas for the panels.
inline ObjectRef AddCanvas(World& world) {
  ObjectRef canvas = world.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
  return canvas;
}

}  // namespace zz::test
