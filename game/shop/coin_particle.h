#pragma once
// One coin of a coin burst: it flies out to a random point nearby, then speeds to the coin counter,
// where it rings, flashes the counter and goes.
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"

namespace zz {

class TextFlash;
class WhiteFlash;

class CoinParticle : public Component {
 public:
  Ref<TextFlash> textFlash;
  Ref<WhiteFlash> coinFlash;
  Prefab soundEffect;  // a self-removing sound player
  float bugCounter = 0.0f;
  float bugTime = 0.6f;  // the outward flight ends after this long even if it has not arrived
  bool firstDone = false;
  Vec2 direction;
  Vec2 firstDest;
  float radius = 120.0f;
  Vec2 targetPos;  // in the parent's space
  float firstAccCounter = 0.0f, firstAccTime = 0.15f;
  float secondAccCounter = 0.0f, secondAccTime = 0.5f;
  float firstSpeed = 0.0f, firstMaxSpeed = 900.0f;
  float secondSpeed = 0.0f, secondMaxSpeed = 2600.0f;

  void DestroyCoin();
  // Where it is in its parent's space; interface coins move their anchored position.
  Vec2 LocalPosition() const;
  void SetLocal(Vec2 p);

  void Start() override;
  void Update() override;
};

}  // namespace zz
