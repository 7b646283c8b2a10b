#pragma once
// The shopkeeper's speech bubble: each time the shop opens he says one of his greetings, typed out two
// letters a frame after a short pause.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/ui_text.h"

namespace zz {

class ShopGreeting : public Component {
 public:
  Ref<UiText> text;
  std::vector<std::string> greetings;
  float delayTime = 0.4f;
  float delayCounter = 0.0f;

  const std::string& greeting() const { return greeting_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  std::string greeting_;
  size_t typed_ = 0;
};

}  // namespace zz
