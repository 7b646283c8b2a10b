/*
 * Fits a user-interface tree to the screen and walks it for layout and drawing. Layout first
 * places the canvas, then hands each rectangle down from parent to child; the draw-order walk
 * covers the same tree but skips inactive branches. Attaching, enabling, disabling and destroying
 * a canvas tell the event system, if the world has one, that the canvases changed.
 */
#include "engine/ui/canvas.h"

#include "engine/scene/world.h"
#include "engine/ui/ui_event_system.h"

namespace zz {

namespace {

// Top-down, so each element gets its parent's rectangle without walking up for it.
void LayoutChildren(GameObject& o, const Rect& rect) {
  for (const ObjectRef& child : o.children()) {
    GameObject* c = child.get();
    if (!c) continue;
    Rect inner;  // an object without a rect transform gives its children no area
    if (auto rt = c->GetComponent<RectTransform>()) inner = rt->LayoutIn(rect);
    LayoutChildren(*c, inner);
  }
}

void Visit(GameObject& o, const std::function<void(GameObject&)>& visit) {
  // Returning here drops the whole subtree, not just this object.
  if (!o.activeInHierarchy() || o.pendingRemoval()) return;
  visit(o);
  for (const ObjectRef& child : o.children())
    if (GameObject* c = child.get()) Visit(*c, visit);
}

}  // namespace

float Canvas::ScaleFactor() const {
  // Heights of 1 or less, and NaN, count as 1, so the division below is never by zero.
  float ref = referenceResolution.y > 1.0f ? referenceResolution.y : 1.0f;
  return world().screen().height / ref;
}

Vec2 Canvas::size() const { return world().screen().size() / ScaleFactor(); }

Rect Canvas::LocalRect() const {
  Vec2 s = size();
  return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

bool Canvas::IsRoot() const {
  for (const GameObject* p = gameObject().parent().get(); p; p = p->parent().get())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::Layout() { LayoutChildren(gameObject(), Place()); }

Rect Canvas::Place() {
  if (IsRoot()) return PlaceOverScreen();
  // A nested canvas is not moved; its children get the rectangle it already has.
  auto rt = gameObject().GetComponent<RectTransform>();
  return rt ? rt->rect() : Rect{};
}

Rect Canvas::PlaceOverScreen() {
  GameObject& o = gameObject();
  float f = ScaleFactor();
  o.SetRotation(0.0f);
  Vec2 parentScale = o.parent() ? o.parent()->lossyScale() : Vec2{1.0f, 1.0f};
  // Cancels the parent's scale so the canvas ends up at f: with f 0.5 under a parent scaled 2, the
  // local scale is 0.25. A zero parent scale cannot be divided out, so f is used unchanged.
  o.SetLocalScale({parentScale.x != 0 ? f / parentScale.x : f, parentScale.y != 0 ? f / parentScale.y : f});
  o.SetPosition(world().screen().size() * 0.5f);
  return LocalRect();
}

void Canvas::VisitInDrawOrder(const std::function<void(GameObject&)>& visit) const { Visit(gameObject(), visit); }

void Canvas::OnEnable() {
  world().Register<Canvas>(*this);
  if (auto* system = world().GetSystem<UiEventSystem>()) system->NoteCanvasChange();
}

void Canvas::OnDisable() {
  world().Unregister<Canvas>(*this);
  if (auto* system = world().GetSystem<UiEventSystem>()) system->NoteCanvasChange();
}

void Canvas::OnAttached() {
  if (auto* system = world().GetSystem<UiEventSystem>()) {
    system->NoteShapeChange();
    system->NoteCanvasChange();
  }
}

void Canvas::OnDestroy(RemoveReason) {
  if (auto* system = world().GetSystem<UiEventSystem>()) {
    system->NoteShapeChange();
    system->NoteCanvasChange();
  }
}

void Canvas::Awake() {
  // Worlds made by the app get the event system from the presenter; bare worlds (tests) get it here.
  if (!world().GetSystem<UiEventSystem>()) world().AddSystem<UiEventSystem>();
}

}  // namespace zz
