#pragma once
// Small builders the scene files share: sprites, interface elements, labels, buttons.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace zz::kit {

inline constexpr Color kOutline = Color::Hex(0x2B1D2E);
inline constexpr Color kCream = Color::Hex(0xFFF4DC);

ObjectRef SpriteObject(World& world, std::string name, std::string picture, Vec2 at, int layer, int order,
                       ObjectRef parent = {});

// An interface element anchored at `anchor` of its parent, its pivot at `position` from there.
ObjectRef UiObject(World& world, std::string name, ObjectRef parent, Vec2 anchor, Vec2 position, Vec2 size);
// An element that fills its parent.
ObjectRef UiFill(World& world, std::string name, ObjectRef parent);
Ref<UiImage> Image(ObjectRef o, std::string picture, Color color = Color::White());
Ref<UiText> Label(ObjectRef o, std::string text, float size, HorizontalAlign align = HorizontalAlign::Center,
                  Color color = kCream);
// Width of `text` on one line at font size `size` in the default bold face, estimated from the usual
// advances of its characters (a full em for CJK ones), outline included. On the safe side.
float EstimatedWidth(std::string_view text, float size);
// Shrinks a label (and its outline) until its text is estimated to fit `lines` lines of `width`
// canvas units; a text that fits keeps its size.
void FitToWidth(const Ref<UiText>& label, float width, int lines = 1);
// A button with a picture, an optional icon and an optional label, running `onClick`.
Ref<Button> MakeButton(World& world, std::string name, ObjectRef parent, Vec2 anchor, Vec2 position, Vec2 size,
                       std::string picture, std::string icon, std::string label, std::function<void()> onClick);
// Shrinks a button's label (of MakeButton) to one line in the room its icon leaves; centred there,
// it stays clear of the icon.
void FitButtonLabel(const Ref<Button>& button);

}  // namespace zz::kit
