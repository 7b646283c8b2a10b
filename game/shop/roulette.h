#pragma once
// The prize wheel: it idles round, a spin eases it to rest over a random time while the pointer ticks
// past the segments, the winning segment flashes, and the reward screen presents its gift.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/ui_image.h"
#include "game/run/run_ports.h"
#include "game/shop/shop_ports.h"

namespace zz {

class Hover;
class PurchaseScreen;
class RouletteScreen;

// The segment under the pointer for a wheel turned `angleDegrees` (any value; it is normalised to
// [0, 360)): floor(angle / step) - 1, where -1 is the last segment; indices past the count wrap.
// -1 when there are no segments or the step is not positive.
int RouletteSegmentAt(float angleDegrees, float stepDegrees, int segmentCount);

class Roulette : public Component {
 public:
  enum class Reward { SmallGold = 0, BigGold = 1, PowerUp = 2 };

  float spinSpeed = 60.0f;  // degrees per second
  float ogSpinSpeed = 0.0f;
  float choosingSpeed = 720.0f;
  Vec2 stopRange{2.5f, 4.0f};
  float stopCounter = 0.0f;
  float stopTime = 0.0f;
  bool stopping = false;
  bool spinning = true;
  ObjectRef shuriken;
  Vec2 shurikenOffset{120.0f, 290.0f};  // where it sits on a segment's overlay
  Ref<Hover> hand;
  float ogHandSpeed = 0.0f;
  float choosingHandSpeed = 0.0f;
  float delay = 1.6f;
  Ref<RouletteScreen> rouletteScreen;
  std::vector<Ref<UiImage>> optionBGs;  // one per segment
  float rouletteStepRot = 45.0f;
  Color ogColor{1.0f, 1.0f, 1.0f, 0.0f};        // a segment's overlay, normal
  Color highlightColor{1.0f, 1.0f, 0.85f, 0.5f};  // and highlighted
  float flashTime = 0.12f;
  int currIndex = 0;
  Ref<OptionsControl> options;
  std::vector<Reward> rewards;  // one per segment
  Ref<PurchaseScreen> purchaseScreen;
  std::vector<std::string> rewardSprites;  // small gold, big gold, power-up
  Ref<HubLookControl> zadoziz;
  ObjectRef spinButton, exitButton;
  int smallGold = 100;
  int bigGold = 500;
  bool rewardGiven = false;  // one reward per stop

  void Stop();
  void ResetPosition();
  void HighlightOption(int index);
  void Spin();
  void GetReward(Reward reward);
  // The wheel's turn in [0, 360).
  float Angle() const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  Sequence EndScreen();
  Sequence FlashReward();
  void PlaySound(int slot);
};

}  // namespace zz
