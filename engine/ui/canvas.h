#pragma once
// The root of a user-interface tree, drawn over the world in screen space. The canvas covers the
// logical screen; its units are pixels of the reference resolution, scaled to match by height.
// Canvases draw by sort order (equal orders by creation); inside one, later siblings draw on top.
#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/ui/rect_transform.h"

namespace zz {

class GameObject;

class Canvas : public Component {
 public:
  int sortOrder = 0;
  Vec2 referenceResolution{1920.0f, 1080.0f};

  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  // The canvas area in canvas units.
  Vec2 size() const;
  // The area in the canvas object's own space (centred on it).
  Rect LocalRect() const;
  // A canvas under another canvas is part of that one's tree.
  bool IsRoot() const;

  // Puts the canvas over the screen and lays out every element under it, hidden ones included.
  void Layout();
  // The first half of that: puts the canvas (a root one over the screen) and returns the area its
  // children are laid out in.
  Rect Place();
  // The same for a canvas known to be a root one.
  Rect PlaceOverScreen();
  // Visits the active objects of this tree in draw order (parent first, siblings in order).
  void VisitInDrawOrder(const std::function<void(GameObject&)>& visit) const;

  void Awake() override;
  // A canvas that comes or goes can make others root or not: the layout lists its trees again.
  void OnAttached();
  void OnDestroy(RemoveReason) override;
  // Live canvases register with the world, so the passes find them without a search.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace zz
