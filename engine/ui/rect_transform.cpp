#include "engine/ui/rect_transform.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace zz {

void RectTransform::SetOffsetMin(Vec2 offset) {
  Vec2 d = offset - offsetMin();
  sizeDelta -= d;
  anchoredPosition += Vec2::Scale(d, Vec2{1.0f, 1.0f} - pivot);
}

void RectTransform::SetOffsetMax(Vec2 offset) {
  Vec2 d = offset - offsetMax();
  sizeDelta += d;
  anchoredPosition += Vec2::Scale(d, pivot);
}

void RectTransform::StretchToParent() {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  anchoredPosition = {};
  sizeDelta = {};
}

Rect RectTransform::ParentRect() const {
  const GameObject* parent = gameObject().parent().get();
  if (!parent) return {};
  if (auto canvas = parent->GetComponent<Canvas>(); canvas && canvas->IsRoot()) return canvas->LocalRect();
  if (auto rt = parent->GetComponent<RectTransform>()) return rt->rect();
  return {};
}

Rect RectTransform::rect() const {
  if (auto canvas = gameObject().GetComponent<Canvas>(); canvas && canvas->IsRoot()) return canvas->LocalRect();
  Rect p = ParentRect();
  Vec2 span = Vec2::Scale(p.size(), anchorMax - anchorMin);
  Vec2 s = span + sizeDelta;
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::Layout() {
  if (auto canvas = gameObject().GetComponent<Canvas>(); canvas && canvas->IsRoot()) return;  // the canvas places itself
  LayoutIn(ParentRect());
}

namespace {
bool Same(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height; }
}  // namespace

bool RectTransform::Unchanged(const Rect& parent) const {
  const Placed& p = *placed_;
  return p.anchorMin == anchorMin && p.anchorMax == anchorMax && p.pivot == pivot &&
         p.anchoredPosition == anchoredPosition && p.sizeDelta == sizeDelta && Same(p.parent, parent) &&
         gameObject().localPosition() == p.at;
}

Rect RectTransform::LayoutIn(const Rect& p) {
  if (placed_ && Unchanged(p)) return placed_->rect;
  GameObject& o = gameObject();
  // A move of the object since the last layout is a move of the element.
  if (placed_ && !(o.localPosition() == placed_->at)) anchoredPosition += o.localPosition() - placed_->at;
  Vec2 anchorLow = p.min() + Vec2::Scale(p.size(), anchorMin);
  Vec2 anchorHigh = p.min() + Vec2::Scale(p.size(), anchorMax);
  // The pivot sits at anchoredPosition from the point of the anchor span that the pivot names.
  Vec2 reference = anchorLow + Vec2::Scale(anchorHigh - anchorLow, pivot);
  Vec2 at = reference + anchoredPosition;
  o.SetLocalPosition(at);
  Vec2 s = Vec2::Scale(p.size(), anchorMax - anchorMin) + sizeDelta;
  placed_ = Placed{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, p, at, {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y}};
  return placed_->rect;
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
  Rect r = rect();
  const GameObject& o = gameObject();
  return {o.TransformPoint({r.x, r.y}), o.TransformPoint({r.x, r.y + r.height}),
          o.TransformPoint({r.x + r.width, r.y + r.height}), o.TransformPoint({r.x + r.width, r.y})};
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
  const GameObject& o = gameObject();
  Vec2 s = o.lossyScale();
  if (s.x == 0.0f || s.y == 0.0f) return false;
  return rect().Contains(o.InverseTransformPoint(screenPoint));
}

}  // namespace zz
