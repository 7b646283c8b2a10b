#pragma once
// The flying carrier: crosses the screen with a bomb under it and lets go of it at dropX. A kunai on
// the carrier sets the bomb off harmlessly; a carrier that goes away still holding it leaves one
// harmless explosion where the bomb was.
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "game/enemies/roster_links.h"

namespace zz {

class SkyRat : public Component {
 public:
  ObjectRef carryItem;
  float dropX = 0.0f;
  bool pidgeon = false;
  Vec2 dropForce;
  float gameOverSpeed = 4.0f;  // signed, per second
  float speed = 0.0f;          // signed, per second
  float speedModifier = 0.375f;
  bool rightSide = false;  // enters from the right and flies left
  bool tutorial = false;   // flies to tutorialX and stays, never drops
  float tutorialX = 0.0f;
  Vec2 tutorialTargetPos;
  bool playSoundOnDrop = false;
  int soundEffectIndex = -1;

  bool Carrying() const { return ItemLive(carryItem); }
  void Drop();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(const Contact& contact) override;
  void OnTriggerExit(const Contact& contact) override;
  void OnDestroy(RemoveReason reason) override;

 private:
  void SafeExplodeItem();
  RosterLinks links_;
  CarriedItem hold_;
};

}  // namespace zz
