#pragma once
// A world with a canvas, helpers to place elements on it, and fingers to press them.
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_image.h"

namespace zz::test {

// Writes every pointer event it gets as "name:event" into a shared list.
class PointerRecorder : public Component, public PointerHandler {
 public:
  std::vector<std::string>* events = nullptr;
  void OnPointerDown(const PointerEvent&) override { Add("down"); }
  void OnPointerUp(const PointerEvent&) override { Add("up"); }
  void OnPointerClick(const PointerEvent&) override { Add("click"); }
  void OnPointerEnter(const PointerEvent&) override { Add("enter"); }
  void OnPointerExit(const PointerEvent&) override { Add("exit"); }

 private:
  void Add(const char* what) {
    if (events) events->push_back(gameObject().name() + ":" + what);
  }
};

class UiWorld {
 public:
  UiWorld() {
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }

  // An element anchored at the canvas's lower-left corner, its pivot at its own lower-left:
  // `at` and `size` are then plain screen pixels.
  ObjectRef Element(const std::string& name, Vec2 at, Vec2 size, ObjectRef parent = {}) {
    ObjectRef o = world.CreateObject(name, parent ? parent : canvas);
    auto rt = o->AddComponent<RectTransform>();
    rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rt->SetPivot({0.0f, 0.0f});
    rt->SetAnchoredPosition(at);
    rt->SetSizeDelta(size);
    return o;
  }

  // An element with an image, a button that counts its clicks, and a recorder.
  Ref<Button> AddButton(const std::string& name, Vec2 at, Vec2 size, ObjectRef parent = {}) {
    ObjectRef o = Element(name, at, size, parent);
    o->AddComponent<UiImage>();
    auto b = o->AddComponent<Button>();
    b->onClick.AddListener([this, name] { clicks.push_back(name); });
    o->AddComponent<PointerRecorder>()->events = &events;
    return b;
  }

  void Frame() { world.Frame(1.0f / 60.0f); }
  void Down(Vec2 p, int finger = 0) {
    world.input().QueueTouchDown(finger, p);
    Frame();
  }
  void Move(Vec2 p, int finger = 0) {
    world.input().QueueTouchMove(finger, p);
    Frame();
  }
  void Up(Vec2 p, int finger = 0) {
    world.input().QueueTouchUp(finger, p);
    Frame();
  }
  void Tap(Vec2 p, int finger = 0) {
    Down(p, finger);
    Up(p, finger);
  }
  // Events since the last call.
  std::vector<std::string> TakeEvents() {
    std::vector<std::string> out;
    out.swap(events);
    return out;
  }
  UiEventSystem& events_system() { return EnsureUiEventSystem(world); }

  World world;
  ObjectRef canvas;
  std::vector<std::string> events;
  std::vector<std::string> clicks;
};

}  // namespace zz::test
