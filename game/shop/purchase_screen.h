#pragma once
// The reward screen: a donut box opens, the new item (or a pile of coins, or a power-up) rises out of
// it, and a coin gift counts the total up. Used by the shop, the roulette and the television.
#include <string>

#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/run/run_ports.h"
#include "game/shop/shop_ports.h"

namespace zz {

class CoinExplosion;
class Hover;
class TextFlash;

class PurchaseScreen : public Component {
 public:
  Ref<OptionsControl> options;
  Ref<Hover> itemHover;
  Ref<HubLookControl> player;
  Ref<UiImage> item;
  Ref<Animator> donutBox;
  Vec2 ogPosition, endPosition;
  float moveCounter = 0.0f;
  float moveTime = 0.4f;  // from the box's opening clip when it has one
  float appearCounter = 0.0f;
  float appearTime = 1.2f;
  ObjectRef exitButton;
  ObjectRef coins, totalCoins;
  Ref<UiText> coinText, totalCoinsText;
  int currGold = 0;
  int newGold = 0;
  Ref<TextFlash> coinFlash;
  // Coins that fly from the coin line into the total as a gift rises (optional).
  Ref<CoinExplosion> coinBurst;

  // coinAmount -1 shows no coin line; animSet empty shows the still picture.
  void SetItem(const std::string& itemSprite, int coinAmount, const std::string& animSet);
  void MoveItem();
  void Disable();
  bool ItemShown() const { return item && item->object()->activeSelf(); }

  // A coin total as the game shows it: at least five digits, padded with "0".
  static std::string CoinsText(int coins);

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  int giftCoins_ = -1;
  bool risen_ = false;  // the item has reached its place for this gift
};

}  // namespace zz
