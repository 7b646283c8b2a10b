#pragma once
// Pointer notifications for components on user-interface objects. The event system sends them to
// every enabled component of the object that implements this interface.
#include "engine/scene/handle.h"
#include "engine/scene/math.h"

namespace zz {

struct PointerEvent {
  int pointerId = 0;  // finger id; the mouse hover pointer is kMousePointer
  Vec2 position;      // logical screen pixels, y up
  ObjectRef target;   // the object receiving the event
};

inline constexpr int kMousePointer = -1;

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // Released over the object it was pressed on.
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
};

}  // namespace zz
