#include "engine/ui/ui_image.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace zz {

void UiImage::ResolvePictures(PictureLibrary& pictures) const {
  if (!picture.empty()) pictureHandle_.Resolve(pictures, picture);
}

void UiImage::AppendDrawItems(UiDrawContext& ctx) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  Color c = DrawColor();
  if (c.a <= 0.0f) return;

  DrawItem item;
  item.color = c;
  item.white = material == SpriteMaterial::White;
  if (picture.empty()) {
    // Sample the middle of the white picture so filtering never reaches its edge.
    item.picture = PictureLibrary::kWhite;
    item.uv0 = item.uv1 = {0.5f, 0.5f};
  } else {
    item.picture = pictureHandle_.Resolve(ctx.pictures, picture);
    if (preserveAspect) {
      Vec2 n = ctx.pictures.NaturalSize(item.picture);
      if (n.x > 0 && n.y > 0) {
        float s = std::min(r.width / n.x, r.height / n.y);
        Vec2 fit = n * s;
        r = {r.x + (r.width - fit.x) * 0.5f, r.y + (r.height - fit.y) * 0.5f, fit.x, fit.y};
      }
    }
  }

  // Local corners (y up) and the part of the picture they show (y down).
  float x0 = r.x, x1 = r.x + r.width, y0 = r.y, y1 = r.y + r.height;
  Vec2 uv0 = item.uv0, uv1 = item.uv1;
  bool textured = !picture.empty();
  if (type == ImageType::Filled) {
    float f = Clamp01(fillAmount);
    if (f <= 0.0f) return;
    if (fillMethod == FillMethod::Horizontal) {
      if (fillOrigin == 0) {
        x1 = x0 + r.width * f;
        if (textured) uv1.x = f;
      } else {
        x0 = x1 - r.width * f;
        if (textured) uv0.x = 1.0f - f;
      }
    } else {
      if (fillOrigin == 0) {
        y1 = y0 + r.height * f;
        if (textured) uv0.y = 1.0f - f;
      } else {
        y0 = y1 - r.height * f;
        if (textured) uv1.y = f;
      }
    }
  }
  item.uv0 = uv0;
  item.uv1 = uv1;
  const GameObject& o = gameObject();
  item.corners = {ctx.ToDrawSpace(o.TransformPoint({x0, y1})), ctx.ToDrawSpace(o.TransformPoint({x1, y1})),
                  ctx.ToDrawSpace(o.TransformPoint({x1, y0})), ctx.ToDrawSpace(o.TransformPoint({x0, y0}))};
  ctx.list.items.push_back(item);
}

}  // namespace zz
