#pragma once
// Where the front end's pieces sit: an interface element by its anchored position, anything else by
// its local position, so one component works on the map panel and in the world alike.
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace zz::frontend {

inline Vec2 PlaceOf(const ObjectRef& o) {
  if (!o) return {};
  if (auto rt = o->GetComponent<RectTransform>()) return rt->anchoredPosition();
  return o->localPosition();
}

inline void Place(const ObjectRef& o, Vec2 p) {
  if (!o) return;
  if (auto rt = o->GetComponent<RectTransform>())
    rt->SetAnchoredPosition(p);
  else
    o->SetLocalPosition(p);
}

inline void Show(const ObjectRef& o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace zz::frontend
