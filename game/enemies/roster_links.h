#pragma once
// What every roster enemy looks up when it starts: the level run, the level's speed and the player.
// Missing pieces read as a stopped level with no player, so a template also works outside a run.
#include "engine/scene/math.h"
#include "engine/scene/world.h"

namespace zz {

class GameManager;

struct RosterLinks {
  static constexpr Vec2 kDefaultHome{-5.0f, -2.829925f};

  Ref<GameManager> gameManager;
  float levelSpeed = 0.0f;  // the setting's speed when the enemy started
  bool playerInBall = false;
  Vec2 playerHome = kDefaultHome;

  static RosterLinks Find(World& world);
  bool RunOver() const;
  void PlaySound(int slot, bool overlap = false, float delay = 0.0f) const;
};

// Whether a carried item is still there to explode: not gone, not on its way out and not spent.
bool ItemLive(ObjectRef item);

// A carried item hangs under its carrier without being its child, so that it outlives the carrier's
// removal: Take() detaches it where it is, Follow() keeps it at the same offset.
class CarriedItem {
 public:
  void Take(ObjectRef item);
  void Follow(const GameObject& carrier) const;

 private:
  ObjectRef item_;
  Vec2 offset_;
};

}  // namespace zz
