#pragma once
// Layout of a user-interface element inside its parent's rectangle: anchors (shares of the parent),
// a pivot (share of the element), a position from the anchors and a size beyond them. Canvas units
// are logical pixels at the canvas's reference resolution; y is up.
//
// After layout the object's pose is the element's pivot in its parent's space, so an element's world
// position is its place on the logical screen. Moving the object (SetLocalPosition) moves the element:
// the next layout takes the move into anchoredPosition.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

struct Rect {
  float x = 0.0f, y = 0.0f;  // lower-left corner
  float width = 0.0f, height = 0.0f;
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  // Equal as numbers, every edge (a NaN never is).
  bool operator==(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

class RectTransform : public Component {
 public:
  // The layout's inputs. Each setter that changes a value marks the element for the next layout pass,
  // which lays out only marked elements, those whose parent's rectangle changed and those moved.
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }  // pivot from the anchors' reference point
  Vec2 sizeDelta() const { return sizeDelta_; }                // size beyond the anchors' span
  void SetAnchorMin(Vec2 v) { Set(anchorMin_, v); }
  void SetAnchorMax(Vec2 v) { Set(anchorMax_, v); }
  void SetAnchors(Vec2 min, Vec2 max) {
    Set(anchorMin_, min);
    Set(anchorMax_, max);
  }
  void SetPivot(Vec2 v) { Set(pivot_, v); }
  void SetAnchoredPosition(Vec2 v) { Set(anchoredPosition_, v); }
  void SetSizeDelta(Vec2 v) { Set(sizeDelta_, v); }

  // Edges from the anchors: lower-left and upper-right offsets.
  Vec2 offsetMin() const { return anchoredPosition_ - Vec2::Scale(sizeDelta_, pivot_); }
  Vec2 offsetMax() const { return anchoredPosition_ + Vec2::Scale(sizeDelta_, Vec2{1.0f, 1.0f} - pivot_); }
  void SetOffsetMin(Vec2 offset);
  void SetOffsetMax(Vec2 offset);
  // Anchors at both corners of the parent with no margin: fills the parent.
  void StretchToParent();

  // The element's rectangle in its own space (the pivot at the origin), unscaled.
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  // The parent's rectangle in the parent's space: a canvas parent gives the canvas area; none gives 0.
  Rect ParentRect() const;
  // Corners on the logical screen after scale and rotation: lower-left, upper-left, upper-right, lower-right.
  std::array<Vec2, 4> ScreenCorners() const;
  bool ContainsScreenPoint(Vec2 screenPoint) const;

  // Places the object from the fields now.
  void Layout();
  // The same inside a parent rectangle the caller already knows (the canvas pass goes top-down);
  // returns the element's own rectangle. Nothing is written when no input changed since the last pass.
  Rect LayoutIn(const Rect& parent);
  // Marked since its last layout (or never laid out).
  bool dirty() const { return dirty_; }

  void OnAttached();
  void OnMoved() override { MarkDirty(); }
  void OnDestroy(RemoveReason) override;

 private:
  friend class UiEventSystem;
  void Set(Vec2& field, Vec2 v) {
    if (field == v) return;
    field = v;
    MarkDirty();
  }
  void MarkDirty();

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_;
  Vec2 sizeDelta_{100.0f, 100.0f};

  // What the last layout read, side by side so one pass compares them all: the five fields, the
  // parent's rectangle and the local position it wrote.
  using Inputs = std::array<float, 16>;
  struct Placed {
    Inputs inputs;
    Vec2 at() const { return {inputs[14], inputs[15]}; }
    Rect rect;  // the element's rectangle then
  };
  Inputs CurrentInputs(const Rect& parent, Vec2 at) const;
  bool Unchanged(const Rect& parent, Vec2 at) const;
  std::optional<Placed> placed_;
  bool dirty_ = true;
  // Where the event system's layout list holds it (see UiEventSystem::LayoutTree).
  uint32_t layoutTree_ = UINT32_MAX;
  uint32_t layoutEntry_ = 0;
};

}  // namespace zz
