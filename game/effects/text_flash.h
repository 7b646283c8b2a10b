#pragma once
// Flashes a text (and its outline) from a flash colour back to its own colour.
#include "engine/ui/ui_text.h"

namespace zz {

class TextFlash : public Component {
 public:
  bool isFlashing = false;
  Color ogTextColor = Color::White();
  Color ogOutlineColor = Color::Black();
  Color flashTextColor = Color::Hex(0xFFE45C);
  Color flashOutlineColor = Color::Hex(0x7A3B00);
  float flashCounter = 0.0f;
  float flashTimer = 0.3f;
  bool dontFlashStart = false;
  bool defaultWhite = false;

  void Flash();
  void Awake() override;
  void Update() override;

 private:
  Ref<UiText> text_;
};

}  // namespace zz
