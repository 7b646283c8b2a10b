#include "scenes/scene_kit.h"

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
  rt->anchorMin = rt->anchorMax = anchor;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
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
  t->outlineDistance = {size / 12.0f, size / 12.0f};
  return t;
}

Ref<Button> MakeButton(World& world, std::string name, ObjectRef parent, Vec2 anchor, Vec2 position, Vec2 size,
                       std::string picture, std::string icon, std::string label, std::function<void()> onClick) {
  ObjectRef o = UiObject(world, std::move(name), parent, anchor, position, size);
  Image(o, std::move(picture));
  auto b = o->AddComponent<Button>();
  if (onClick) b->onClick.AddListener(std::move(onClick));
  if (!icon.empty()) {
    float side = std::min(size.x, size.y) * 0.62f;
    float x = label.empty() ? 0.0f : -size.x * 0.5f + side * 0.5f + size.y * 0.2f;
    ObjectRef i = UiObject(world, "Icon", o, {0.5f, 0.5f}, {x, 0.0f}, {side, side});
    Image(i, std::move(icon))->raycastTarget = false;
  }
  if (!label.empty()) {
    ObjectRef l = UiFill(world, "Label", o);
    auto t = Label(l, std::move(label), size.y * 0.36f);
    if (!icon.empty()) l->GetComponent<RectTransform>()->SetOffsetMin({size.y * 0.7f, 0.0f});
    (void)t;
  }
  return b;
}

}  // namespace zz::kit
