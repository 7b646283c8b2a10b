#pragma once
// The hub's television: lit when its cooldown has passed, it opens a screen whose button grants coins.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "game/shop/shop_ports.h"

namespace zz {

class PurchaseScreen;

class TVCanvas : public Component {
 public:
  ObjectRef tvScreen;
  Ref<PurchaseScreen> purchaseScreen;
  std::string rewardSprite;
  Ref<Button> turnOnTVButt;
  ObjectRef tvPicture, tvOutline;
  Ref<Animator> tvAnim;
  int tvCooldownMinutes = 240;
  std::vector<ObjectRef> cutscenes;
  int gold = 150;
  Ref<HubLookControl> zadoziz;
  Ref<HubMenuControl> startMenu;

  void CheckActive();
  void StartCheck() { CheckActive(); }
  void ToggleTV(bool on);
  bool CheckReady();
  bool CheckCutscenesActive() const;
  void TurnOnScreen();
  void TurnOffScreen();
  // False, granting nothing, when the gift is not ready (already taken, e.g. a second press).
  bool ClaimTVReward();
  bool GetReward();
  bool lit() const { return lit_; }

  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool focused) override;

 private:
  Sequence Check();
  bool lit_ = false;
};

}  // namespace zz
