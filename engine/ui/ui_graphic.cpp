/*
 * Looks the layout up on the owning object at each call, keeping no pointer.
 */
#include "engine/ui/ui_graphic.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace zz {

RectTransform* UiGraphic::rectTransform() const { return gameObject().GetComponent<RectTransform>().get(); }

}  // namespace zz
