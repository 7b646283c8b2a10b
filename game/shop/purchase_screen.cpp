/*
 * Presents a gift in two timed phases: a wait while the box opens, then a slide of the item during
 * which the coin total counts up. SetItem resets both counters, and Update runs the wait before
 * handing its frames to MoveItem. Both phases use unscaled time, so a changed game speed does not
 * affect them. The exit button stays hidden until the slide ends, and the controls taken in
 * OnEnable come back in Disable. The counting is display alone; paying the coins is the caller's
 * job.
 */
#include "game/shop/purchase_screen.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/effects/hover.h"
#include "game/effects/text_flash.h"
#include "game/shop/coin_explosion.h"
#include "game/shop/shop_ledger.h"

namespace zz {

namespace {
constexpr int kSoundBoxOpens = 79;
// A ratio of a counter to its time; a time of 0 or less is over at once.
float Ratio(float counter, float limit) { return limit <= 0.0f ? 1.0f : std::clamp(counter / limit, 0.0f, 1.0f); }
}  // namespace

std::string PurchaseScreen::CoinsText(int coins) {
  std::string s = std::to_string(std::max(coins, 0));
  // 420 becomes "00420", while 123456 is left as it is.
  if (s.size() < 5) s.insert(0, 5 - s.size(), '0');
  return s;
}

void PurchaseScreen::Awake() {
  if (donutBox) {
    float clip = donutBox->ClipLength("Open");
    if (clip > 0.0f) {
      // The stretched clip length is split 80 to 20 between wait and slide: a clip of 0.3 s gives
      // about 1.6 s and 0.4 s. Without a clip length the header's defaults stay.
      appearTime = clip * 6.67f * 0.8f;
      moveTime = clip * 6.67f * 0.2f;
    }
  }
}

void PurchaseScreen::OnEnable() {
  if (!options) options = world().FindComponentWithTag<OptionsControl>("Options Manager");
  if (!player) player = world().FindComponentWithTag<HubLookControl>("Player");
  if (options) options->PlaySound(kSoundBoxOpens, false, 1.4f);
  if (itemHover) itemHover->SetEnabled(false);
  if (exitButton) exitButton->SetActive(false);
  if (item) item->object()->SetActive(false);
  if (player) player->SetControls(false);
}

void PurchaseScreen::SetItem(const std::string& itemSprite, int coinAmount, const std::string& animSet) {
  if (item) {
    item->picture = itemSprite;
    if (auto anim = item->object()->GetComponent<Animator>()) {
      if (!animSet.empty()) anim->SetSet(animSet);
      anim->SetEnabled(!animSet.empty());
    }
    item->object()->SetActive(false);
    if (auto rt = item->object()->GetComponent<RectTransform>()) rt->SetAnchoredPosition(ogPosition);
  }
  if (exitButton) exitButton->SetActive(false);
  moveCounter = 0.0f;
  appearCounter = 0.0f;
  risen_ = false;
  if (donutBox) donutBox->Play("Open", true);
  // Only -1 means "no coins". A gift of 0 still shows the coin lines but sets off no burst, as
  // Update asks for more than 0.
  bool showCoins = coinAmount != -1;
  giftCoins_ = showCoins ? coinAmount : -1;
  if (coinBurst) coinBurst->SetExploded(false);
  if (coins) coins->SetActive(showCoins);
  if (totalCoins) totalCoins->SetActive(showCoins);
  if (!showCoins) return;
  if (coinText) coinText->text = std::to_string(coinAmount);
  // Called before the gift reaches the store: the count runs from the coins held now.
  currGold = ShopLedger::Coins(prefs());
  // Added as long long because the sum may not fit an int, then held between 0 and 99999: 99950 +
  // 100 ends at 99999.
  long long sum = static_cast<long long>(currGold) + coinAmount;
  newGold = sum > 99998 ? 99999 : static_cast<int>(std::max(0LL, sum));
  if (totalCoinsText) totalCoinsText->text = CoinsText(currGold);
}

void PurchaseScreen::Update() {
  float dt = time().unscaledDeltaTime();
  if (appearCounter < appearTime) {
    appearCounter += dt;
    return;
  }
  // The hidden item doubles as the sign that the wait has just ended, so the burst goes off once
  // per gift.
  if (item && !item->object()->activeSelf()) {
    item->object()->SetActive(true);
    if (coinBurst && giftCoins_ > 0) coinBurst->Explode(giftCoins_);
  }
  MoveItem();
}

void PurchaseScreen::MoveItem() {
  moveCounter += time().unscaledDeltaTime();
  float t = Ratio(moveCounter, moveTime);
  if (item)
    if (auto rt = item->object()->GetComponent<RectTransform>()) rt->SetAnchoredPosition(Lerp(ogPosition, endPosition, t));
  if (totalCoinsText && totalCoins && totalCoins->activeSelf())
    totalCoinsText->text = CoinsText(currGold + static_cast<int>(static_cast<float>(newGold - currGold) * t));
  if (t < 1.0f) {
    if (coinFlash && totalCoins && totalCoins->activeSelf()) coinFlash->Flash();
  } else if (!risen_) {
    // MoveItem keeps running after arrival; this flag makes the switch-on below happen once per
    // gift.
    risen_ = true;
    if (exitButton) exitButton->SetActive(true);
    if (itemHover) itemHover->SetEnabled(true);
  }
}

void PurchaseScreen::Disable() {
  gameObject().SetActive(false);
  if (player) player->SetControls(true);
}

}  // namespace zz
