#include "engine/ui/rect_transform.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_event_system.h"

namespace zz {

void RectTransform::SetOffsetMin(Vec2 offset) {
  Vec2 d = offset - offsetMin();
  SetSizeDelta(sizeDelta_ - d);
  SetAnchoredPosition(anchoredPosition_ + Vec2::Scale(d, Vec2{1.0f, 1.0f} - pivot_));
}

void RectTransform::SetOffsetMax(Vec2 offset) {
  Vec2 d = offset - offsetMax();
  SetSizeDelta(sizeDelta_ + d);
  SetAnchoredPosition(anchoredPosition_ + Vec2::Scale(d, pivot_));
}

void RectTransform::StretchToParent() {
  SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  SetAnchoredPosition({});
  SetSizeDelta({});
}

void RectTransform::MarkDirty() {
  if (dirty_) return;  // already waiting for a pass
  dirty_ = true;
  if (auto* system = world().GetSystem<UiEventSystem>()) system->NoteDirty(*this);
}

void RectTransform::OnAttached() {
  if (auto* system = world().GetSystem<UiEventSystem>()) system->NoteRectAdded();
}

void RectTransform::OnDestroy(RemoveReason) {
  // Children of an object that stays lose the area they were laid out in; a removed object takes its
  // whole subtree with it, which leaves nothing to lay out again.
  auto* system = world().GetSystem<UiEventSystem>();
  if (system) system->NoteRectGone();
  if (gameObject().pendingRemoval()) return;
  if (system) system->NoteShapeChange();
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
  Vec2 span = Vec2::Scale(p.size(), anchorMax_ - anchorMin_);
  Vec2 s = span + sizeDelta_;
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::Layout() {
  if (auto canvas = gameObject().GetComponent<Canvas>(); canvas && canvas->IsRoot()) return;  // the canvas places itself
  LayoutIn(ParentRect());
}

RectTransform::Inputs RectTransform::CurrentInputs(const Rect& p, Vec2 at) const {
  return {anchorMin_.x, anchorMin_.y, anchorMax_.x, anchorMax_.y, pivot_.x, pivot_.y, anchoredPosition_.x,
          anchoredPosition_.y, sizeDelta_.x, sizeDelta_.y, p.x, p.y, p.width, p.height, at.x, at.y};
}

bool RectTransform::Unchanged(const Rect& p, Vec2 at) const {
  // Equal as numbers (a NaN never is), every one.
  const Inputs& last = placed_->inputs;
  return last[0] == anchorMin_.x && last[1] == anchorMin_.y && last[2] == anchorMax_.x && last[3] == anchorMax_.y &&
         last[4] == pivot_.x && last[5] == pivot_.y && last[6] == anchoredPosition_.x &&
         last[7] == anchoredPosition_.y && last[8] == sizeDelta_.x && last[9] == sizeDelta_.y && last[10] == p.x &&
         last[11] == p.y && last[12] == p.width && last[13] == p.height && last[14] == at.x && last[15] == at.y;
}

Rect RectTransform::LayoutIn(const Rect& p) {
  GameObject& o = gameObject();
  const Vec2 local = o.localPosition();
  if (placed_ && Unchanged(p, local)) {
    dirty_ = false;
    return placed_->rect;
  }
  // A move of the object since the last layout is a move of the element.
  if (placed_ && !(local == placed_->at())) anchoredPosition_ += local - placed_->at();
  Vec2 anchorLow = p.min() + Vec2::Scale(p.size(), anchorMin_);
  Vec2 anchorHigh = p.min() + Vec2::Scale(p.size(), anchorMax_);
  // The pivot sits at anchoredPosition from the point of the anchor span that the pivot names.
  Vec2 reference = anchorLow + Vec2::Scale(anchorHigh - anchorLow, pivot_);
  Vec2 at = reference + anchoredPosition_;
  dirty_ = true;  // its own move below is no news
  o.SetLocalPosition(at);
  // Later moves by anyone else are: they ask for a layout.
  o.TellMoves();
  Vec2 s = Vec2::Scale(p.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  placed_ = Placed{CurrentInputs(p, at), {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y}};
  dirty_ = false;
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
