#pragma once
// A text in its rectangle: UTF-8 in any of the game's languages, aligned, wrapped, with an outline.
// Nothing is rasterised here; each renderer lays the text out with its fonts when it draws.
#include <string>

#include "engine/ui/ui_graphic.h"

namespace zz {

class UiText : public UiGraphic {
 public:
  std::string text;
  // Font name (see TextEngine::ResolveFont): "" the default bold sans, "sans", "serif", "mono",
  // "cjk-jp", "cjk-kr", "cjk-sc", "cjk-tc", or a font file path. Texts with CJK characters fall back
  // to a CJK font by themselves.
  std::string font;
  float fontSize = 36.0f;  // canvas units
  HorizontalAlign alignH = HorizontalAlign::Left;
  VerticalAlign alignV = VerticalAlign::Top;
  // Wrap at the rectangle's width; off, lines run past it.
  bool wrap = true;
  float lineSpacing = 1.0f;
  // Outline around the glyphs; the distance is in canvas units (the larger of x and y is used).
  bool outline = false;
  Color outlineColor = Color::Black();
  Vec2 outlineDistance{2.0f, 2.0f};

  UiText() { raycastTarget = false; }

  void AppendDrawItems(UiDrawContext& context) const override;

 private:
  mutable TextHandle textHandle_;  // the draw pass's place for this text, kept between frames
};

}  // namespace zz
