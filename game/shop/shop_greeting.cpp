#include "game/shop/shop_greeting.h"

#include "engine/scene/world.h"
#include "game/shop/typed_text.h"

namespace zz {

void ShopGreeting::OnEnable() {
  greeting_ = greetings.empty() ? std::string()
                                : greetings[static_cast<size_t>(random().Range(0, static_cast<int>(greetings.size())))];
  typed_ = 0;
  delayCounter = 0.0f;
  if (text) text->text = QuotedPrefix(greeting_, 0);
}

void ShopGreeting::Update() {
  if (!text) return;
  if (delayCounter < delayTime) {
    delayCounter += time().unscaledDeltaTime();
    return;
  }
  size_t total = CodePointCount(greeting_);
  if (typed_ >= total) return;
  typed_ = std::min(typed_ + 2, total);
  text->text = QuotedPrefix(greeting_, typed_);
}

}  // namespace zz
