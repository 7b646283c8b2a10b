/*
 * Queues two linked entries per visible text: a text item with the string and its style, and a
 * draw item with the colour and corners that points to it by index.
 */
#include "engine/ui/ui_text.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace zz {

void UiText::AppendDrawItems(UiDrawContext& ctx) const {
  const RectTransform* rt = rectTransform();
  if (!rt || text.empty()) return;
  Color c = DrawColor();
  Color oc = Multiply(outlineColor, transitionTint);
  // A transparent fill alone does not end the draw, since a visible outline can still show.
  if (c.a <= 0.0f && (!outline || oc.a <= 0.0f)) return;
  Rect r = rt->rect();
  const GameObject& o = gameObject();
  Vec2 scale = o.lossyScale();

  // Text gets one scale for both axes, the larger in size: (1, -2) gives 2. The box size below
  // stays in unscaled local units.
  const float textScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
  if (textScale <= 0.0f) return;
  TextItem& t = ctx.list.AddText();
  t.text = text;
  t.font = font;
  t.fontSize = fontSize;
  t.scale = textScale;
  t.boxSize = r.size();
  t.alignH = alignH;
  t.alignV = alignV;
  t.wrap = wrap;
  t.lineSpacing = lineSpacing;
  t.outline = outline && oc.a > 0.0f;
  t.outlineColor = oc;
  t.outlineWidth = std::max(std::fabs(outlineDistance.x), std::fabs(outlineDistance.y));
  t.slot = textHandle_.Resolve(ctx.list.textSlots);

  DrawItem item;
  item.kind = DrawKind::Text;
  item.color = c;
  // The index is that of the last text, so no other may be added after AddText above.
  item.text = static_cast<int32_t>(ctx.list.texts.size() - 1);
  float x0 = r.x, x1 = r.x + r.width, y0 = r.y, y1 = r.y + r.height;
  item.corners = {ctx.ToDrawSpace(o.TransformPoint({x0, y1})), ctx.ToDrawSpace(o.TransformPoint({x1, y1})),
                  ctx.ToDrawSpace(o.TransformPoint({x1, y0})), ctx.ToDrawSpace(o.TransformPoint({x0, y0}))};
  ctx.list.items.push_back(item);
}

}  // namespace zz
