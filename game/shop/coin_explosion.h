#pragma once
// A burst of coins flying into a counter (the end screen's rows, the buffet's missions, gifts).
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"

namespace zz {

class TextFlash;

class CoinExplosion : public Component {
 public:
  int maxCoins = 10;
  Ref<TextFlash> textFlash;
  ObjectRef coinParent;
  bool exploded = false;
  ObjectRef target;  // the counter the coins fly to
  Prefab coin;       // with a CoinParticle
  Vec2 offset;

  // Once, until SetExploded(false): min(maxCoins, receivedCoins) coins. Returns how many were spawned.
  int Explode(int receivedCoins);
  void SetExploded(bool on) { exploded = on; }
};

}  // namespace zz
