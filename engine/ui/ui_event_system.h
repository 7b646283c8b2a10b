#pragma once
// Pointer events for the user interface. Each frame, after physics and before the frame calls, it lays
// out every canvas, finds for each touch (and, on a desktop, the mouse) the topmost raycast target in
// reverse draw order, and sends press, release, click, enter and exit to the nearest object from the
// hit upwards that has a PointerHandler. The game reads pressedThisFrame() in the same frame to tell a
// press on a button from a touch meant for play.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/scene/system.h"
#include "engine/ui/canvas.h"

namespace zz {

class UiGraphic;

class UiEventSystem : public EngineSystem {
 public:
  void AfterPhysics(World& world) override;

  // A press this frame landed on an object with a pointer handler (a button, a slider...), whether or
  // not it is interactable.
  bool pressedThisFrame() const { return pressedThisFrame_; }
  // Called for every such press, with the object pressed.
  std::function<void(ObjectRef)> onPress;
  // Send enter and exit for the mouse as it moves, not only for fingers (the window turns it on).
  bool trackMouseHover = false;

  // The topmost raycast target under a screen point, or empty.
  ObjectRef Raycast(World& world, Vec2 screen) const;
  // The object that would get the pointer events there: the hit or its nearest ancestor with a handler.
  ObjectRef HandlerAt(World& world, Vec2 screen) const;
  bool IsPointerOverUi(World& world, Vec2 screen) const { return static_cast<bool>(Raycast(world, screen)); }
  // Whether the finger's latest press began over a raycast target; still readable in the frame it
  // ends. False for fingers never seen.
  bool IsFingerOverUi(int fingerId) const;

  // Root canvases in draw order: by sort order, then creation.
  static std::vector<Ref<Canvas>> RootCanvases(World& world);
  static void RootCanvases(World& world, std::vector<Ref<Canvas>>& out);
  // Lays out every root canvas; elements whose inputs did not change are left as they are.
  static void LayoutAll(World& world);
  // Graphics of every canvas in draw order (back to front).
  static std::vector<Ref<UiGraphic>> GraphicsInDrawOrder(World& world);
  static void GraphicsInDrawOrder(World& world, std::vector<Ref<UiGraphic>>& out);
  // The same into a list the system keeps, so a steady frame allocates nothing.
  const std::vector<Ref<UiGraphic>>& Graphics(World& world) const;

 private:
  struct Pointer {
    int id = 0;
    ObjectRef hovered;
    ObjectRef pressed;
    bool alive = false;
  };
  Pointer& PointerFor(int id);
  void Hover(Pointer& p, ObjectRef now, Vec2 position);
  void AddHover(ObjectRef o, int delta, int pointerId, Vec2 position);

  // A root canvas's elements top-down, kept while no object, component or parent changes, so a
  // layout pass walks a list instead of looking up every object's rect transform again.
  struct LayoutEntry {
    Ref<RectTransform> rect;
    int parent;  // the entry whose rectangle this one is laid out in; kCanvasArea or kNoArea
  };
  struct LayoutTree {
    Ref<Canvas> canvas;
    std::vector<LayoutEntry> entries;
    bool current = false;  // false: filled again before use (keeping the list's room)
  };
  static constexpr int kCanvasArea = -1;
  static constexpr int kNoArea = -2;  // under an object without a rect transform
  void LayoutCanvas(World& world, Canvas& canvas);
  static void AddLayoutEntries(const GameObject& o, int parent, std::vector<LayoutEntry>& out);

  std::vector<LayoutTree> layoutTrees_;
  uint64_t layoutStructure_ = UINT64_MAX;
  uint64_t layoutParents_ = UINT64_MAX;
  std::vector<Rect> layoutRects_;

  // Lists kept between frames.
  mutable std::vector<Ref<Canvas>> canvases_;
  mutable std::vector<Ref<UiGraphic>> graphics_;
  std::vector<Touch> touches_;
  std::vector<Pointer> pointers_;
  std::vector<std::pair<ObjectRef, int>> hoverCounts_;
  std::vector<std::pair<int, bool>> fingerOverUi_;
  bool pressedThisFrame_ = false;
};

// The game's "UI pressed" check: false when the world has no UI event system.
bool UiPressedThisFrame(World& world);
// Adds the event system once; later calls return the same one.
UiEventSystem& EnsureUiEventSystem(World& world);

}  // namespace zz
