/*
 * Creates scene objects, adds their components and hands back the object or component for the
 * caller to adjust. MakeButton is assembled from the smaller builders but doesn't fit its label.
 * Fitting is a separate step, called once text and size are final: FitButtonLabel works out the
 * free width, then FitToWidth compares it with EstimatedWidth and shrinks the font if needed.
 */
#include "scenes/scene_kit.h"

#include <algorithm>

#include "engine/render/utf8.h"

namespace zz::kit {

ObjectRef SpriteObject(World& world, std::string name, std::string picture, Vec2 at, int layer, int order,
                       ObjectRef parent) {
  ObjectRef o = world.CreateObject(std::move(name), parent);
  o->SetLocalPosition(at);
  auto s = o->AddComponent<Sprite>();
  s->picture = std::move(picture);
  s->sortingLayer = layer;
  s->sortingOrder = order;
  return o;
}

ObjectRef UiObject(World& world, std::string name, ObjectRef parent, Vec2 anchor, Vec2 position, Vec2 size) {
  ObjectRef o = world.CreateObject(std::move(name), parent);
  auto rt = o->AddComponent<RectTransform>();
  // Both anchors share one point, so the size delta is the element's full size; FitButtonLabel
  // relies on this when it reads sizeDelta.
  rt->SetAnchors(anchor, anchor);
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return o;
}

ObjectRef UiFill(World& world, std::string name, ObjectRef parent) {
  ObjectRef o = world.CreateObject(std::move(name), parent);
  o->AddComponent<RectTransform>()->StretchToParent();
  return o;
}

Ref<UiImage> Image(ObjectRef o, std::string picture, Color color) {
  auto img = o->AddComponent<UiImage>();
  img->picture = std::move(picture);
  img->color = color;
  return img;
}

Ref<UiText> Label(ObjectRef o, std::string text, float size, HorizontalAlign align, Color color) {
  auto t = o->AddComponent<UiText>();
  t->text = std::move(text);
  t->fontSize = size;
  t->alignH = align;
  t->alignV = VerticalAlign::Middle;
  t->color = color;
  t->outline = true;
  t->outlineColor = kOutline;
  // A twelfth of the font size on each side, which EstimatedWidth counts as size / 6.
  t->outlineDistance = {size / 12.0f, size / 12.0f};
  return t;
}

Ref<Button> MakeButton(World& world, std::string name, ObjectRef parent, Vec2 anchor, Vec2 position, Vec2 size,
                       std::string picture, std::string icon, std::string label, std::function<void()> onClick) {
  ObjectRef o = UiObject(world, std::move(name), parent, anchor, position, size);
  Image(o, std::move(picture));
  auto b = o->AddComponent<Button>();
  if (onClick) b->onClick.AddListener(std::move(onClick));
  const bool hasIcon = !icon.empty();  // the icon's name is moved into its picture below
  if (hasIcon) {
    float side = std::min(size.x, size.y) * 0.62f;
    // On a labelled 400 by 100 button the icon is 62 wide and centred at -149, leaving 20 to the
    // left edge; without a label it sits in the middle.
    float x = label.empty() ? 0.0f : -size.x * 0.5f + side * 0.5f + size.y * 0.2f;
    ObjectRef i = UiObject(world, "Icon", o, {0.5f, 0.5f}, {x, 0.0f}, {side, side});
    Image(i, std::move(icon))->raycastTarget = false;
  }
  if (!label.empty()) {
    ObjectRef l = UiFill(world, "Label", o);
    auto t = Label(l, std::move(label), size.y * 0.36f);
    if (hasIcon) l->GetComponent<RectTransform>()->SetOffsetMin({size.y * 0.7f, 0.0f});
    (void)t;
  }
  return b;
}

float EstimatedWidth(std::string_view text, float size) {
  float em = 0.0f;
  for (size_t i = 0; i < text.size();) {
    // NextCodePoint moves i past the character, so the loop has no step of its own.
    const uint32_t cp = NextCodePoint(text, i);
    if (cp == ' ') {
      em += 0.35f;
    } else if (cp >= 'a' && cp <= 'z') {
      em += 0.72f;
    } else if ((cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9')) {
      em += 0.8f;
    } else if (cp < 0x80) {
      em += 0.45f;  // punctuation
    } else if (cp >= 0x2E80) {
      em += 1.0f;  // CJK, kana, Hangul, full-width forms
    } else {
      em += 0.78f;  // accented Latin, Cyrillic
    }
  }
  return em * size + size / 6.0f;  // the outline on both sides
}

void FitToWidth(const Ref<UiText>& label, float width, int lines) {
  if (!label || width <= 0.0f) return;
  // More than one line wraps at spaces: leave room for a ragged break.
  const float room = lines > 1 ? width * static_cast<float>(lines) * 0.8f : width;
  const float needed = EstimatedWidth(label->text, label->fontSize);
  if (needed <= room) return;
  // The estimate is proportional to the font size, outline included, so one scaling is enough: 600
  // needed in a room of 480 gives 0.8, and size 50 becomes 40.
  const float k = room / needed;
  label->fontSize *= k;
  label->outlineDistance = label->outlineDistance * k;
}

// Finds the parts by the names MakeButton gives them, so renaming "Label" or "Icon" there would
// break the fitting.
void FitButtonLabel(const Ref<Button>& button) {
  if (!button) return;
  GameObject& b = button->gameObject();
  ObjectRef label = b.FindChild("Label");
  auto rt = b.GetComponent<RectTransform>();
  if (!label || !rt) return;
  const Vec2 size = rt->sizeDelta();
  float width = size.x - size.y * 0.3f;  // a margin at both ends
  if (ObjectRef icon = b.FindChild("Icon")) {
    // The label's room starts at 0.7 h; centred there it must not reach back over the icon.
    auto iconRect = icon->GetComponent<RectTransform>();
    const float iconRight = size.x * 0.5f + (iconRect ? iconRect->anchoredPosition().x + iconRect->sizeDelta().x * 0.5f : 0.0f);
    // The text is centred between 0.7 h and the right edge, so the icon's overlap is taken off
    // twice. At 400 by 100 the icon ends at 82, 12 past the label's start: 330 - 24 - 10 = 296.
    width = (size.x - size.y * 0.7f) - 2.0f * std::max(iconRight - size.y * 0.7f, 0.0f) - size.y * 0.1f;
  }
  FitToWidth(label->GetComponent<UiText>(), width);
}

}  // namespace zz::kit
