/*
 * Turns a reward into a burst of coins, giving each its start, its destination and the flashes to
 * set off; after that every coin flies on its own.
 */
#include "game/shop/coin_explosion.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "game/effects/white_flash.h"
#include "game/shop/coin_particle.h"

namespace zz {

int CoinExplosion::Explode(int receivedCoins) {
  if (exploded) return 0;
  exploded = true;
  // With maxCoins at 10, a reward of 250 gives 10 coins and a reward of 3 gives 3. The flag is
  // already set, so a call with no coins uses up the burst too.
  int n = std::min(maxCoins, receivedCoins);
  if (n <= 0 || !coin || !target) return 0;
  if (auto white = gameObject().GetComponent<WhiteFlash>()) white->SelfFlashWhite();
  ObjectRef parent = target->parent();
  // The burst starts here, seen from the counter's parent.
  Vec2 start = (parent ? parent->InverseTransformPoint(gameObject().position()) : gameObject().position()) + offset;
  // The coins become siblings of the target, so its local position and the start computed above
  // are in the same space.
  Vec2 destination = target->localPosition();
  auto targetFlash = target->GetComponent<WhiteFlash>();
  for (int i = 0; i < n; ++i) {
    ObjectRef c = world().Spawn(coin, parent);
    if (!c) continue;
    if (auto particle = c->GetComponent<CoinParticle>()) {
      particle->SetLocal(start);
      particle->targetPos = destination;
      particle->coinFlash = targetFlash;
      particle->textFlash = textFlash;
    }
  }
  return n;
}

}  // namespace zz
