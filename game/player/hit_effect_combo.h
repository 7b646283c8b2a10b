#pragma once
// Counts consecutive kunai and ball hits inside a time window and shows "x" and the count with a
// draining timer.
#include "engine/scene/component.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace zz {

class GameManager;

class HitEffectCombo : public Component {
 public:
  Ref<UiText> comboText;
  Ref<UiImage> comboTimer;
  float comboCounter = 0.0f;
  float comboTime = 2.0f;
  int comboCount = 0;
  Ref<GameManager> gameManager;
  bool pause_ = false;

  void IncCombo();
  void EndCombo();
  int GetCombo() const { return comboCount; }
  void SetPause(bool pause) { pause_ = pause; }

  void Start() override;
  void Update() override;

 private:
  void ShowCount();
};

}  // namespace zz
