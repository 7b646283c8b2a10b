/*
 * Runs the prize wheel from idling to payout. ResetPosition sets the idle state, Stop starts the
 * slowdown, and Update calls Spin until the wheel rests. Spin then starts two sequences side by
 * side: FlashReward blinks the winning segment, while EndScreen waits, pays through GetReward and
 * closes the wheel's screen. They share currIndex, which HighlightOption keeps at the segment
 * under the pointer, so optionBGs and rewards must list the segments in the same order.
 */
#include "game/shop/roulette.h"

#include <cmath>

#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/effects/hover.h"
#include "game/run/preference_keys.h"
#include "game/shop/purchase_screen.h"
#include "game/shop/roulette_screen.h"
#include "game/shop/shop_ledger.h"

namespace zz {

namespace {
constexpr int kSoundTick = 93;
constexpr int kSoundStop = 94;
constexpr int kSoundFlash = 95;
// Starts and ends gently, and t outside 0 to 1 is clamped. A quarter of the way in, it has covered
// about 16 percent of the distance.
float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  return Lerp(from, to, t * t * (3.0f - 2.0f * t));
}
}  // namespace

int RouletteSegmentAt(float angleDegrees, float stepDegrees, int segmentCount) {
  // Written as a negation so that a NaN step is refused too.
  if (segmentCount <= 0 || !(stepDegrees > 0.0f) || !std::isfinite(angleDegrees)) return -1;
  float z = std::fmod(angleDegrees, 360.0f);
  if (z < 0.0f) z += 360.0f;
  // Adding 360 to a tiny negative angle can round to exactly 360, which belongs at 0.
  if (z >= 360.0f) z = 0.0f;
  // With 8 segments of 45 degrees, 100 degrees gives 2 - 1 = 1, and 30 degrees gives -1, which
  // becomes segment 7.
  int index = static_cast<int>(std::floor(z / stepDegrees)) - 1;
  if (index < 0) return segmentCount - 1;
  return index % segmentCount;
}

void Roulette::PlaySound(int slot) {
  if (options) options->PlaySound(slot, false, 0.0f);
}

float Roulette::Angle() const {
  // fmod keeps the sign, so -30 has to be lifted to 330.
  float z = std::fmod(gameObject().localRotation(), 360.0f);
  return z < 0.0f ? z + 360.0f : z;
}

// Keeps the idle speeds before a spin overwrites them; ResetPosition puts them back from here.
void Roulette::Awake() {
  ogSpinSpeed = spinSpeed;
  ogHandSpeed = hand ? hand->timeFactor : 1.0f;
  choosingHandSpeed = ogHandSpeed * 20.0f;
}

void Roulette::OnEnable() {
  if (!options) options = world().FindComponentWithTag<OptionsControl>("Options Manager");
  if (!zadoziz) zadoziz = world().FindComponentWithTag<HubLookControl>("Player");
  ResetPosition();
}

void Roulette::ResetPosition() {
  world().log().Info("Reset Position");
  if (spinButton) spinButton->SetActive(true);
  if (exitButton) exitButton->SetActive(true);
  if (hand) hand->gameObject().SetActive(true);
  stopping = false;
  spinning = true;
  rewardGiven = false;
  spinSpeed = ogSpinSpeed;
  if (hand) hand->timeFactor = ogHandSpeed;
  if (shuriken) shuriken->SetActive(false);
  for (const Ref<UiImage>& bg : optionBGs)
    if (bg) bg->color = ogColor;
}

// Does not halt the wheel: it draws a random duration, and Spin eases the speed down over that
// time.
void Roulette::Stop() {
  stopCounter = 0.0f;
  stopTime = random().Range(stopRange.x, stopRange.y);
  stopping = true;
}

void Roulette::Update() {
  if (spinning) Spin();
}

void Roulette::Spin() {
  float dt = time().deltaTime();
  gameObject().SetLocalRotation(Angle() - spinSpeed * dt);  // clockwise
  HighlightOption(RouletteSegmentAt(Angle(), rouletteStepRot, static_cast<int>(optionBGs.size())));
  if (!stopping) return;
  stopCounter += dt;
  // A stop time of 0 counts as finished rather than being divided by.
  float t = stopTime <= 0.0f ? 1.0f : stopCounter / stopTime;
  if (hand) hand->timeFactor = SmoothStep(choosingHandSpeed, 0.0f, t);
  // The speed jumps from idle to choosingSpeed at the press and falls from there: with the default
  // 720 it is 360 halfway through.
  spinSpeed = SmoothStep(choosingSpeed, 0.0f, t);
  if (stopCounter < stopTime) return;
  // Ends the calls from Update, so the sequences below start once per spin.
  spinning = false;
  stopping = false;
  PlaySound(kSoundStop);
  if (shuriken && currIndex >= 0 && currIndex < static_cast<int>(optionBGs.size()) && optionBGs[static_cast<size_t>(currIndex)]) {
    // Made a child of the winning overlay, so the offset counts from that segment.
    shuriken->SetParent(optionBGs[static_cast<size_t>(currIndex)]->object());
    if (auto rt = shuriken->GetComponent<RectTransform>())
      rt->SetAnchoredPosition(shurikenOffset);
    else
      shuriken->SetLocalPosition(shurikenOffset);
    shuriken->SetActive(true);
  }
  // With the default times the flashing takes 11 x 0.12 = 1.32 s and is over before the 1.6 s
  // delay runs out.
  StartSequence(EndScreen());
  StartSequence(FlashReward());
}

void Roulette::HighlightOption(int index) {
  if (index < 0) return;
  // Must compare before currIndex is overwritten. The idle wheel passes segments silently.
  if (index != currIndex && stopping) PlaySound(kSoundTick);
  currIndex = index;
  for (size_t i = 0; i < optionBGs.size(); ++i)
    if (optionBGs[i]) optionBGs[i]->color = static_cast<int>(i) == index ? highlightColor : ogColor;
}

Sequence Roulette::FlashReward() {
  if (currIndex < 0 || currIndex >= static_cast<int>(optionBGs.size())) co_return;
  Ref<UiImage> bg = optionBGs[static_cast<size_t>(currIndex)];
  // Eleven steps of on and off with a tick on every other one, ending lit.
  static constexpr bool kSound[] = {false, true, true, false, true, false, true, false, true, false, true};
  for (int step = 0; step < 11; ++step) {
    if (bg) bg->color = step % 2 == 0 ? ogColor : highlightColor;
    if (kSound[step]) PlaySound(kSoundFlash);
    co_await WaitSeconds{flashTime};
  }
  if (bg) bg->color = highlightColor;
}

Sequence Roulette::EndScreen() {
  co_await WaitSeconds{delay};
  // An index without a reward pays nothing, yet the screen still closes.
  if (currIndex >= 0 && currIndex < static_cast<int>(rewards.size())) GetReward(rewards[static_cast<size_t>(currIndex)]);
  if (rouletteScreen) rouletteScreen->TurnOffScreen();
}

void Roulette::GetReward(Reward reward) {
  // Stays set until ResetPosition, so a further call pays nothing.
  if (rewardGiven) return;
  rewardGiven = true;
  auto sprite = [this](size_t i) { return i < rewardSprites.size() ? rewardSprites[i] : std::string(); };
  if (purchaseScreen) purchaseScreen->object()->SetActive(true);
  switch (reward) {
    case Reward::SmallGold:
    case Reward::BigGold: {
      bool big = reward == Reward::BigGold;
      int amount = big ? bigGold : smallGold;
      // Has to come before GrantCoins: SetItem takes the coins held now as the start of its count.
      // After the grant, 200 held plus a gift of 100 would count from 300 to 400.
      if (purchaseScreen) purchaseScreen->SetItem(sprite(big ? 1 : 0), amount, "");
      ShopLedger::GrantCoins(world(), big ? "BigGold" : "SmallGold", amount);
      if (auto stats = world().FindComponentWithTag<RunStatistics>("Stats Manager")) stats->ReloadCoins();
      break;
    }
    case Reward::PowerUp:
      keys::Set(prefs(), keys::kPowerUp, 1);
      prefs().Save();
      world().trace().Emit("gift", {{"kind", "PowerUp"}, {"amount", 1}});
      if (purchaseScreen) purchaseScreen->SetItem(sprite(2), -1, "");
      if (zadoziz) zadoziz->ToggleAura(true);
      break;
  }
}

}  // namespace zz
