#pragma once
// An interface rectangle laid out in shares of the screen, e.g. the jump half and the throw half that
// the tutorial lights up. A small margin keeps it clear of the screen's edges.
#include "engine/scene/component.h"

namespace zz {

class ScreenArea : public Component {
 public:
  static constexpr float kInset = 0.95f;

  float xPosPerc = 0.5f;
  float yPosPerc = 0.5f;
  float widthPerc = 1.0f;
  float heightPerc = 1.0f;

  void Start() override;
};

}  // namespace zz
