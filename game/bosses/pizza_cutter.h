#pragma once
// The rolling blade of the submarine's arm: once sent it pulls back over its wind-up, then rolls left
// with the scrolling. It goes when its arm does.
#include "engine/scene/component.h"

namespace zz {

class PizzaCutter : public Component {
 public:
  ObjectRef boss;  // the arm that made it
  ObjectRef arm;
  float xSpeed = 6.0f;
  float xChange = 1.0f;
  float pullBackCounter = 0.0f;
  float pullBackTime = 0.3f;
  bool pullBackDone = false;
  Vec2 ogPos;
  float spinSpeed = -540.0f;

  void OnEnable() override;
  void Start() override;
  void Update() override;
};

}  // namespace zz
