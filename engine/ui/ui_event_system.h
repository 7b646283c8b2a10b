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
#include "engine/ui/rect_transform.h"

namespace zz {

class UiGraphic;

class UiEventSystem : public EngineSystem {
 public:
  UiEventSystem();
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
  // Lays out the root canvases: only what changed since the last pass (an element marked by a setter or
  // a move, its subtree when its rectangle changes, everything under a canvas whose area changed, and
  // whole trees after a rect transform or canvas came or went or an object changed parent).
  static void LayoutAll(World& world);
  // A rect transform's input changed: the next pass lays it out.
  void NoteDirty(RectTransform& rect) { dirtyRects_.push_back(rect.SelfAs<RectTransform>()); }
  // A rect transform or canvas came or went: the next pass lists the trees again and lays them out whole.
  void NoteShapeChange() { ++layoutShape_; }
  // A rect transform came or went: the lists a frame fills per element keep room for all there are.
  void NoteRectAdded();
  void NoteRectGone() {
    if (rects_ > 0) --rects_;
  }
  // A canvas came, went, was enabled or disabled: the root canvases are listed again.
  void NoteCanvasChange() { ++canvasChanges_; }
  // The root canvases in draw order, listed again only after a canvas or parent change or a new sort order.
  const std::vector<Ref<Canvas>>& Roots(World& world);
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

  // A root canvas's elements top-down, kept until a rect transform or canvas comes or goes or an object
  // changes parent, so a pass walks a list instead of looking up every object's rect transform again.
  struct LayoutEntry {
    Ref<RectTransform> rect;
    int parent;    // the entry whose rectangle this one is laid out in; kCanvasArea or kNoArea
    int up;        // the nearest entry above it, or -1 (differs from parent under an object without one)
    uint32_t end;  // one past the last entry of its subtree
    Rect placed;   // its rectangle after the last pass
    uint8_t marks; // kMarked, kMarkedBelow
    bool changed;  // its rectangle changed in this pass
  };
  struct LayoutTree {
    Ref<Canvas> canvas;
    uint32_t serial = 0;
    std::vector<LayoutEntry> entries;
    Rect area;             // the canvas area of the last pass
    bool current = false;  // false: filled again (keeping the list's room) and laid out whole
    std::vector<uint32_t> markedTops;  // the topmost entries above (or at) marked ones
  };
  static constexpr int kCanvasArea = -1;
  static constexpr int kNoArea = -2;  // under an object without a rect transform
  static constexpr uint8_t kMarked = 1;
  static constexpr uint8_t kMarkedBelow = 2;
  void LayoutCanvas(Canvas& canvas);
  void MarkDirtyEntries();
  // The rectangle an entry is laid out in, as its parent was last placed.
  static Rect AreaOf(const std::vector<LayoutEntry>& entries, const LayoutEntry& e, const Rect& area);
  static void LayoutRange(std::vector<LayoutEntry>& entries, size_t begin, size_t end, const Rect& area,
                          bool areaChanged);
  static void AddLayoutEntries(const GameObject& o, int parent, int up, uint32_t serial,
                               std::vector<LayoutEntry>& out);

  std::vector<LayoutTree> layoutTrees_;
  uint32_t nextTreeSerial_ = 0;
  uint64_t layoutShape_ = 0;
  size_t rects_ = 0;
  uint64_t layoutShapeSeen_ = UINT64_MAX;
  uint64_t layoutParents_ = UINT64_MAX;
  std::vector<Ref<RectTransform>> dirtyRects_;

  // Lists kept between frames.
  std::vector<Ref<Canvas>> canvases_;
  std::vector<int> canvasOrders_;  // their sort orders when listed
  uint64_t canvasChanges_ = 0;
  uint64_t canvasesListed_ = UINT64_MAX;
  uint64_t canvasesParents_ = UINT64_MAX;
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
