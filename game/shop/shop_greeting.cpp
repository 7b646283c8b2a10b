#include "game/shop/shop_greeting.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "game/shop/typed_text.h"

namespace zz {

// Room for the longest greeting, in the greeting and in the bubble's text, so opening the shop and
// typing allocate nothing.
void ShopGreeting::Awake() {
  size_t longest = 0;
  for (const std::string& g : greetings) longest = std::max(longest, g.size());
  greeting_.reserve(longest);
  if (text) text->text.reserve(longest + 2);
}

void ShopGreeting::OnEnable() {
  if (greetings.empty())
    greeting_.clear();
  else
    greeting_ = greetings[static_cast<size_t>(random().Range(0, static_cast<int>(greetings.size())))];
  typed_ = 0;
  delayCounter = 0.0f;
  if (text) QuotedPrefix(greeting_, 0, text->text);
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
  QuotedPrefix(greeting_, typed_, text->text);
}

}  // namespace zz
