/*
 * Turns a picture or flat colour into at most one quad in the frame's draw list, and can report
 * beforehand the scale it would be drawn at. Both paths resolve the picture name through the same
 * kept handle. Drawing works in local space with y up: the rectangle is fitted to the picture,
 * then cut by the fill, and only then are its corners transformed and flipped.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace zz {

void UiImage::ResolvePictures(PictureLibrary& pictures) const {
  if (picture.empty()) return;
  const PictureId id = pictureHandle_.Resolve(pictures, picture);
  // The last argument is false for an inactive, disabled or fully transparent image; its scale is
  // passed all the same.
  pictures.Expect(id, DrawnScale(pictures.NaturalSize(id)), isActiveAndEnabled() && DrawColor().a > 0.0f);
}

float UiImage::DrawnScale(Vec2 natural) const {
  const RectTransform* rt = rectTransform();
  if (!rt || natural.x <= 0.0f || natural.y <= 0.0f) return 0.0f;
  const Rect r = rt->rect();
  // Written as negated tests so that a NaN size is rejected too.
  if (!(r.width > 0.0f) || !(r.height > 0.0f)) return 0.0f;
  // The root canvas's own scale is set when it is first laid out: its factor counts, not its scale now.
  const GameObject& o = gameObject();
  const GameObject* root = nullptr;
  const Canvas* canvas = nullptr;
  // Nested canvases are passed over; when the loop finds a root, canvas still points at that
  // root's Canvas.
  for (const GameObject* p = &o; p && !root; p = p->parent().get()) {
    canvas = p->GetComponent<Canvas>().get();
    if (canvas && canvas->IsRoot()) root = p;
  }
  if (!root) return 0.0f;
  const Vec2 rootScale = root->lossyScale(), own = o.lossyScale();
  if (rootScale.x == 0.0f || rootScale.y == 0.0f) return 0.0f;
  const float f = canvas->ScaleFactor();
  // Dividing by the root's scale leaves only the scaling below it. With own scale 3, root scale 2
  // and factor 1.5, kx is 1.5 * 1.5 = 2.25.
  const float kx = std::fabs(own.x / rootScale.x) * f, ky = std::fabs(own.y / rootScale.y) * f;
  float sx = r.width / natural.x, sy = r.height / natural.y;
  if (preserveAspect) sx = sy = std::min(sx, sy);
  return PictureLibrary::EvenScale(sx * kx, sy * ky);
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
        // The tighter axis decides: a 50x50 picture in a 200x100 rectangle gets s = 2, so it is
        // 100x100 and moves right by 50.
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
        // Picture y runs down, so filling from the bottom trims the top: at 0.25 the picture shows
        // from 0.75 to 1, cropped rather than squashed.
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
